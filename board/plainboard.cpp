// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plainboard.h"

#include <stdexcept>

// Keeps the tiles in memory, set at their home cells on construction, and finds them by number or
// by cell.
PlainBoard::PlainBoard()
{
    for (int n = 1; n <= kTileCount; ++n) {
        tile(n).setLeft(homeLeft(n));
        tile(n).setTop(homeTop(n));
    }
}

Tile &PlainBoard::tile(int number)
{
    if (number < 1 || number > kTileCount)
        throw std::out_of_range("tile number out of range");
    // Tiles are numbered from 1 but stored from index 0.
    return m_tiles[number - 1];
}

int PlainBoard::tileAt(int column, int row)
{
    // Positions must match exactly, so a tile standing between cells is not found.
    for (int n = 1; n <= kTileCount; ++n) {
        if (tile(n).Left() == column * kCellTwips && tile(n).Top() == row * kCellTwips)
            return n;
    }
    return 0;
}
