// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymoves.h"

#include "geometry.h"
#include "tile.h"

int tileToSlide(TileBoard &board, Slide slide)
{
    Tile &gap = board.tile(kGapTile);
    float left = gap.Left();
    float top = gap.Top();
    switch (slide) {
    case Slide::Left: left += gap.Width(); break;
    case Slide::Right: left -= gap.Width(); break;
    case Slide::Up: top += gap.Height(); break;
    case Slide::Down: top -= gap.Height(); break;
    }
    for (int n = 1; n < kGapTile; ++n) {
        Tile &t = board.tile(n);
        if (t.Left() == left && t.Top() == top)
            return n;
    }
    return 0;
}
