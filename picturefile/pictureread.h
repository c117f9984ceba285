// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file decoded to its pixels, with no more of Qt than its core: what a decoder process does
// with the file it is handed, and the game too when it reads a file itself (picturefile.h).
#pragma once

#include "decoderresult.h"
#include "pixels.h"

#include <QByteArray>
#include <QSize>

#include <atomic>

// What a read of a picture file keeps: a board picture's top-left corner of size (what the reference
// window shows), or a player's picture as its centred square, side x side, upright, refused when
// shorter than smallestSide on a side.
struct PictureRequest
{
    enum class Kind { Corner, Square };
    Kind kind = Kind::Corner;
    QSize size;
    int smallestSide = 1;
};

// The first bytes a file is named by when no decoder of the game's knows it.
inline constexpr qsizetype kUnknownStartBytes = 4096;

// What a decoder made of a file: the facts it found, and the pixels its sink kept: the corner as it
// is shown, or the square before it is turned upright, and before it is enlarged when the picture's
// square is smaller than side (its pixels are then the picture's own square).
struct DecodedPixels
{
    DecodedPicture picture;
    Pixels pixels;
};

// Decodes the file open on fd (which stays open) as request asks. A file no decoder knows is refused
// as NotAPicture, its first bytes left in *unknownStart: naming it takes Qt's image plugins, which a
// confined process cannot load. Setting *stop, from any thread, ends the read at its next row.
DecodedPixels decodePixels(int fd, const PictureRequest &request, const std::atomic_bool *stop,
                           QByteArray *unknownStart);
