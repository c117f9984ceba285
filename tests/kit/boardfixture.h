// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sets any board, on screen or in memory, to a given arrangement, and reads one back.
#pragma once

#include "cells.h"

#include <QMetaType>

#include <array>
#include <utility>

Q_DECLARE_METATYPE(Cell)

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
    std::swap(cells[cellIndex(homeCell(kGapTile))], cells[cellIndex({column, row})]);
    return cells;
}

inline void arrange(TileBoard &board, const Arrangement &cells)
{
    for (int i = 0; i < kTileCount; ++i) {
        Tile &t = board.tile(cells[i]);
        t.setLeft(cellLeft(cellAt(i)));
        t.setTop(cellTop(cellAt(i)));
    }
}

inline Arrangement arrangementOf(const TileBoard &board)
{
    Arrangement cells{};
    for (int n = 1; n <= kTileCount; ++n)
        cells[cellIndex(cellOf(board.tile(n)))] = n;
    return cells;
}
