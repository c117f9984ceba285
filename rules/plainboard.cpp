// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plainboard.h"

PlainBoard::PlainBoard()
{
    for (int n = 1; n <= kTileCount; ++n) {
        tile(n).setLeft(homeLeft(n));
        tile(n).setTop(homeTop(n));
    }
}

// at() refuses a number off the board: a test that asks for tile 0 or 26 fails loudly.
Tile &PlainBoard::tile(int number) { return m_tiles.at(number - 1); }

const Tile &PlainBoard::tile(int number) const { return m_tiles.at(number - 1); }
