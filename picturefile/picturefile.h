// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a board's picture file, with every way it can go wrong told in words a player understands.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct PictureFile
{
    QImage image;    // the picture's top-left corner, as much of it as was asked for
    QSize size;      // the whole picture's size
    QString problem; // empty when image holds the picture
};

// Decodes the file at path (bytes, as the file system names it), keeping the top-left shownSize
// pixels. A file is refused unless its decoder reads all of it without a complaint.
PictureFile loadPictureFile(const QByteArray &path, QSize shownSize);

// What went wrong with a system call, in the game's own Italian: "permesso negato".
QString systemErrorText(int error);

// "Impossibile caricare l'immagine "<path>": <problem>."
QString pictureErrorText(const QString &path, const QString &problem);
