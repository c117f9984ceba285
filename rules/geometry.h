// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board geometry: twips, pixels, and the classic board that the windows' places are laid out for
// (grid.h derives every grid from it).
#pragma once

// Positions are kept in twips (1/1440 inch) because the board rules compare them exactly;
// on screen one pixel is 15 twips, which makes the classic 975-twip cell a whole 65 pixels.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int pixelsFromTwips(float twips) { return static_cast<int>(twips) / kTwipsPerPixel; }
inline constexpr float twipsFromPixels(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// The classic board: 5 cells a side of 975 twips. Its grid's side is the room every grid has.
inline constexpr int kClassicColumns = 5;
inline constexpr int kClassicCellSide = 975;
inline constexpr int kClassicGridSide = kClassicColumns * kClassicCellSide;
inline constexpr int kClassicGridPixels = kClassicGridSide / kTwipsPerPixel;
