// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A HEIF picture may be a grid of tiles, each a picture of its own, as a phone's photo is: 48 tiles of
// 512 x 512 for 12 megapixels. libheif 1.15 lays the tiles on a canvas of the size the grid's own
// header gives, whatever the picture's size says: a file of 2 KB claiming a picture of 36 x 36 made
// it fill a canvas of 770 megapixels, for 12 s and 4.5 GB. The grids are read here first, from the
// file's boxes, so that such a file is refused before libheif starts.
#pragma once

#include <cstdint>

// The most tiles a grid may have: a 100-megapixel photo in tiles of 512 x 512 has 400.
inline constexpr int kHeifMaxTiles = 1024;
// The most boxes a HEIF file may hold at its top level: a writer puts down a handful (ftyp, meta,
// mdat, perhaps free), and every one of millions of empty boxes is work for libheif and this check.
inline constexpr int kHeifMostTopLevelBoxes = 1024;

enum class HeifGridCheck {
    Fine,    // no grid, or grids whose tiles the file names, and no more than kHeifMaxTiles
    TooMany, // a grid of more tiles than kHeifMaxTiles
    Damaged, // a grid whose tiles are not the pictures it names, boxes that do not hold together, two
             // meta boxes or two of a box meta holds once, or more than kHeifMostTopLevelBoxes
};

struct HeifGrids
{
    HeifGridCheck check = HeifGridCheck::Fine;
    // The largest canvas a grid asks for, in pixels, and its sides: what libheif will set aside.
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Checks every grid of the HEIF file read from fd (which stays open; nothing else is read).
HeifGrids checkHeifGrids(int fd);
