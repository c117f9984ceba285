// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturedialog.h"

#include "words.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

QByteArray askForPicture(QWidget *parent)
{
    QFileDialog dialog(parent, Shown::kOpenPicture, QDir::homePath());
    dialog.setObjectName(QStringLiteral("pictureDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(Shown::pictureFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().constFirst());
}
