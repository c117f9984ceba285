// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board geometry: twips, pixels and the grid of 975-twip cells, kColumns a side (cells.h works with
// the cells). Every count of cells, tiles and twips follows from kColumns and kCellTwips.
#pragma once

// Positions are kept in twips (1/1440 inch) because the board rules compare them exactly;
// on screen one pixel is 15 twips, which makes a 975-twip cell a whole 65 pixels.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int pixelsFromTwips(float twips) { return static_cast<int>(twips) / kTwipsPerPixel; }
inline constexpr float twipsFromPixels(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

inline constexpr int kColumns = 5; // cells a side, and so tiles a row and a column
inline constexpr int kTileCount = kColumns * kColumns;
// The last tile, whose home is the bottom-right cell: it shows the emblem (Picture25 on a 5 x 5 board).
inline constexpr int kGapTile = kTileCount;
// The sides of a cell and of the grid in whole twips, for laying windows out, and as the rules read
// positions, in single precision.
inline constexpr int kCellSide = 975;
inline constexpr int kGridSide = kColumns * kCellSide;
inline constexpr float kCellTwips = kCellSide;
inline constexpr float kGridTwips = kGridSide;
inline constexpr int kGridPixels = kGridSide / kTwipsPerPixel; // the grid's side at 100 %
