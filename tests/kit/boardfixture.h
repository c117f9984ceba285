// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sets any board, on screen or in memory, to a given arrangement, and reads one back.
#pragma once

#include "cells.h"

#include <QList>
#include <QMetaType>
#include <QPoint>

#include <utility>
#include <vector>

Q_DECLARE_METATYPE(Cell)
Q_DECLARE_METATYPE(Grid)

// The board of the built-in pictures, which most tests play on.
inline constexpr Grid kClassic = Grid::classic();

inline Grid gridOf(int columns) { return Grid::ofColumns(columns).value(); }

// The tile standing on each cell of a grid: cells[Cell{column, row}], or cells[i] for cell i counted
// left to right and top to bottom.
struct Arrangement
{
    explicit Arrangement(Grid grid = kClassic)
        : grid(grid)
        , tiles(grid.tileCount())
    { }

    int &operator[](int i) { return tiles.at(i); }
    int operator[](int i) const { return tiles.at(i); }
    int &operator[](Cell cell) { return tiles.at(grid.index(cell)); }
    int operator[](Cell cell) const { return tiles.at(grid.index(cell)); }
    int size() const { return int(tiles.size()); }
    auto begin() { return tiles.begin(); }
    auto end() { return tiles.end(); }
    auto begin() const { return tiles.begin(); }
    auto end() const { return tiles.end(); }

    friend bool operator==(const Arrangement &, const Arrangement &) = default;

    Grid grid;
    std::vector<int> tiles;
};
Q_DECLARE_METATYPE(Arrangement)

// The same arrangement with the tiles on two cells traded, as a move trades a tile with the gap tile.
inline void trade(Arrangement &cells, Cell a, Cell b) { std::swap(cells[a], cells[b]); }

// The top-left corner of cell on a board shown with cells of cellPixels a side.
inline QPoint cellCorner(Cell cell, int cellPixels = 65) { return {cell.column * cellPixels, cell.row * cellPixels}; }

inline Arrangement homeArrangement(Grid grid = kClassic)
{
    Arrangement cells(grid);
    for (int i = 0; i < grid.tileCount(); ++i)
        cells[i] = i + 1;
    return cells;
}

// The solved board with the gap tile traded for the tile on cell (column, row).
inline Arrangement gapTradedWith(int column, int row, Grid grid = kClassic)
{
    Arrangement cells = homeArrangement(grid);
    trade(cells, grid.home(grid.gapTile()), {column, row});
    return cells;
}

// Tile numbers 1 to the last in order, as a restored board shows them cell by cell.
inline QList<int> homeTiles(Grid grid = kClassic)
{
    QList<int> tiles;
    for (int n = 1; n <= grid.tileCount(); ++n)
        tiles << n;
    return tiles;
}

// The board must be of the arrangement's grid.
inline void arrange(TileBoard &board, const Arrangement &cells)
{
    const Grid grid = board.grid();
    Q_ASSERT(grid == cells.grid);
    for (int i = 0; i < grid.tileCount(); ++i) {
        Tile &t = board.tile(cells[i]);
        t.setLeft(grid.left(grid.cellAt(i)));
        t.setTop(grid.top(grid.cellAt(i)));
    }
}

inline Arrangement arrangementOf(const TileBoard &board)
{
    Arrangement cells(board.grid());
    for (int n = 1; n <= board.grid().tileCount(); ++n)
        cells[cellOf(board, n)] = n;
    return cells;
}
