// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files written by libpng itself, row by row, for the seeds, the encoded and the hostile pictures.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <png.h>

#include <functional>
#include <vector>

struct PngRecipe
{
    QSize size;
    int colourType = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
    int compressionLevel = -1; // zlib's own default
    // Off, for a hostile file, lifts what keeps libpng from writing one: an index past the palette's
    // end, more than a million rows.
    bool libpngLimits = true;
    // Anything more, set after the header and before libpng writes it out: a palette, transparency,
    // text, other chunks, limits.
    std::function<void(png_structp, png_infop)> more = {};
};

// Fills row with row y's bytes, in the recipe's colour type and depth; asked again for each pass of
// an interlaced picture.
using PngRows = std::function<void(int y, std::vector<png_byte> &row)>;

QByteArray pngInMemory(const PngRecipe &recipe, const PngRows &rows);
// Streams the PNG into a file, so that a large one is never held whole; false if the file fails.
bool writePngFile(const QString &path, const PngRecipe &recipe, const PngRows &rows);
