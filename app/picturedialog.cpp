// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturedialog.h"

#include "italianfilemodel.h"
#include "words.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Kept for this run only, and empty until a first picture is opened.
QString lastFolder;

QString startFolder()
{
    // The remembered folder may have been deleted or unmounted since, so it is checked at each
    // use.
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists())
        return lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

} // namespace

// Form5 calls this before the picture is read, so even a refused file moves the dialog's next
// start. A relative path is resolved against the current folder.
void rememberPictureFolder(const QByteArray &path) { lastFolder = QFileInfo(QFile::decodeName(path)).absolutePath(); }

QByteArray askForPicture(QWidget *parent)
{
    QFileDialog dialog(parent, Shown::kOpenPicture, startFolder());
    dialog.setObjectName(QStringLiteral("pictureDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(Shown::pictureFilters());
    // The model is the dialog's child, and goes with it.
    dialog.setProxyModel(new ItalianFileModel(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().constFirst());
}
