// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturedialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

QStringList pictureNameFilters()
{
    // Both cases: a camera writes IMG_0001.JPG, and the dialog matches names as they are written.
    return {QStringLiteral("Immagini JPEG, PNG e GIF (*.jpg *.jpeg *.jpe *.png *.gif *.JPG *.JPEG *.JPE *.PNG *.GIF)"),
            QStringLiteral("Tutti i file (*)")};
}

QByteArray askForPicture(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Apri una tua immagine"), QDir::homePath());
    dialog.setObjectName(QStringLiteral("pictureDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(pictureNameFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().constFirst());
}
