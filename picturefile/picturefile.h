// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a board's picture file, with every way it can go wrong told in words a player understands.
#pragma once

#include "geometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct PictureFile
{
    QImage image;    // the picture's top-left corner, as much of it as was asked for, or its square
    QSize size;      // the whole picture's size
    QString problem; // empty when image holds the picture
};

// Decodes the file at path (bytes, as the file system names it), keeping the top-left shownSize
// pixels. A file is refused unless its decoder reads all of it without a complaint.
PictureFile loadPictureFile(const QByteArray &path, QSize shownSize);

// The smallest picture a player's own may be: five pixels a side for each tile, below which a tile
// shows little but a blur.
inline constexpr int kSmallestSquare = 5 * kColumns;

// The player's own picture as a board shows it: read as strictly as loadPictureFile reads, turned
// upright by its Exif orientation, and its centred square averaged down (or enlarged smoothly) to
// side x side pixels. Only the square is ever held, at most a few rows of the picture beside it. A
// picture shorter than kSmallestSquare on a side is refused.
PictureFile loadSquarePicture(const QByteArray &path, int side);

// Whether path names a file that could be a picture at all: empty when it does, else what is wrong,
// as loadPictureFile words it. Nothing is read from the file.
QString checkPictureFile(const QByteArray &path);

// What went wrong with a system call, in the game's own Italian: "permesso negato".
QString systemErrorText(int error);

// "Impossibile caricare l'immagine "<path>": <problem>."
QString pictureErrorText(const QString &path, const QString &problem);
