// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sets any board, on screen or in memory, to a given arrangement, and reads one back.
#pragma once

#include "cells.h"

#include <QList>
#include <QMetaType>
#include <QPoint>

#include <array>
#include <utility>

Q_DECLARE_METATYPE(Cell)

// The tile standing on each cell: cells[Cell{column, row}], or cells[i] for cell i counted left to
// right and top to bottom.
struct Arrangement : std::array<int, kTileCount>
{
    using std::array<int, kTileCount>::operator[];
    int &operator[](Cell cell) { return (*this)[cellIndex(cell)]; }
    int operator[](Cell cell) const { return (*this)[cellIndex(cell)]; }
};
Q_DECLARE_METATYPE(Arrangement)

// The same arrangement with the tiles on two cells traded, as a move trades a tile with the gap tile.
inline void trade(Arrangement &cells, Cell a, Cell b) { std::swap(cells[a], cells[b]); }

// The top-left corner of cell on a board shown with cells of cellPixels a side.
inline QPoint cellCorner(Cell cell, int cellPixels = 65) { return {cell.column * cellPixels, cell.row * cellPixels}; }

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
    trade(cells, homeCell(kGapTile), {column, row});
    return cells;
}

// Tile numbers 1 to 25 in order, as a restored board shows them cell by cell.
inline QList<int> homeTiles()
{
    QList<int> tiles;
    for (int n = 1; n <= kTileCount; ++n)
        tiles << n;
    return tiles;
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
        cells[cellOf(board.tile(n))] = n;
    return cells;
}
