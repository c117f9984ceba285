// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where each window's client area stands on screen, in twips; the window frame lies outside it.
#pragma once

#include "grid.h"
#include "twipsrect.h"

#include <QSize>

namespace Placement {
// The board is as wide as its grid and leaves room below it for its button; the counter and the
// reference picture, as wide as the classic grid, stand 75 twips to the classic board's right, the
// reference's bottom edge level with the classic board's. A board of another grid keeps its corner;
// its companions keep their places.
inline constexpr int kButtonRoom = 375;
constexpr TwipsRect board(Grid grid) { return {915, 1305, grid.side(), grid.side() + kButtonRoom}; }
inline constexpr TwipsRect kBoard = board(Grid::classic());
inline constexpr int kCompanionsLeft = kBoard.left + kClassicGridSide + 75;
inline constexpr TwipsRect kCounter{kCompanionsLeft, 750, 975, 855};
inline constexpr TwipsRect kReference{kCompanionsLeft, kBoard.top + kButtonRoom, kClassicGridSide, kClassicGridSide};
// The start menu only has a size: the window manager chooses where it goes.
inline constexpr QSize kMenuPixels{5295 / kTwipsPerPixel, 3255 / kTwipsPerPixel};

// The reference window's client area on a screen of device pixel ratio dpr. Qt rounds a window's
// corner and its size to device pixels each on its own, which at some ratios (1.25) would leave the
// reference's bottom edge a screen pixel above the board's; there its top moves by the one logical
// pixel that levels the two. At 100 %, and wherever they meet anyway, it is kReference itself.
QRect referencePixels(qreal dpr);
} // namespace Placement
