// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plainboard.h"

PlainBoard::PlainBoard(Grid grid)
    : m_grid(grid)
    , m_tiles(grid.tileCount(), PlainTile(grid.cellTwips()))
{
    for (int n = 1; n <= grid.tileCount(); ++n) {
        tile(n).setLeft(grid.left(grid.home(n)));
        tile(n).setTop(grid.top(grid.home(n)));
    }
}

// at() refuses a number off the board: a test that asks for tile 0 or one past the last fails loudly.
Tile &PlainBoard::tile(int number) { return m_tiles.at(number - 1); }

const Tile &PlainBoard::tile(int number) const { return m_tiles.at(number - 1); }
