// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board geometry: twips, pixels and the 5 x 5 grid of 975-twip cells (cells.h works with the cells).
#pragma once

// Positions are kept in twips (1/1440 inch) because the board rules compare them exactly;
// on screen one pixel is 15 twips, which makes a 975-twip cell a whole 65 pixels.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int pixelsFromTwips(float twips) { return static_cast<int>(twips) / kTwipsPerPixel; }
inline constexpr float twipsFromPixels(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

inline constexpr int kColumns = 5;
inline constexpr int kTileCount = kColumns * kColumns;
inline constexpr int kGapTile = 25; // Picture25, which shows the emblem
inline constexpr float kCellTwips = 975.0f;
inline constexpr float kGridTwips = kColumns * kCellTwips;
