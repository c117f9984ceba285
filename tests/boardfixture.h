// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sets any board, on screen or in memory, to a given arrangement.
#pragma once

#include "geometry.h"
#include "tile.h"

#include <array>

// cells[i] is the tile standing on cell i, counted left to right and top to bottom.
using Arrangement = std::array<int, kTileCount>;

inline Arrangement homeArrangement()
{
    Arrangement cells{};
    for (int i = 0; i < kTileCount; ++i)
        cells[i] = i + 1;
    return cells;
}

// The solved board with the gap tile traded for the tile on cell (column, row).
inline Arrangement gapTradedWith(int column, int row)
{
    Arrangement cells = homeArrangement();
    std::swap(cells[kTileCount - 1], cells[row * kColumns + column]);
    return cells;
}

inline void arrange(TileBoard &board, const Arrangement &cells)
{
    for (int i = 0; i < kTileCount; ++i) {
        Tile &t = board.tile(cells[i]);
        t.setLeft((i % kColumns) * kCellTwips);
        t.setTop((i / kColumns) * kCellTwips);
    }
}

inline Arrangement arrangementOf(TileBoard &board)
{
    Arrangement cells{};
    for (int n = 1; n <= kTileCount; ++n) {
        Tile &t = board.tile(n);
        const int cell = static_cast<int>(t.Top() / kCellTwips) * kColumns + static_cast<int>(t.Left() / kCellTwips);
        cells[cell] = n;
    }
    return cells;
}
