// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cells.h"

int tileAt(const TileBoard &board, Cell cell)
{
    const Grid grid = board.grid();
    for (int n = 1; n <= grid.tileCount(); ++n) {
        const Tile &t = board.tile(n);
        if (t.Left() == grid.left(cell) && t.Top() == grid.top(cell))
            return n;
    }
    return 0;
}

TileCells cellsOf(const TileBoard &board)
{
    const Grid grid = board.grid();
    TileCells cells;
    cells.reserve(grid.tileCount());
    for (int n = 1; n <= grid.tileCount(); ++n)
        cells.push_back(cellOf(grid, board.tile(n)));
    return cells;
}

void placeTiles(TileBoard &board, const TileCells &cells)
{
    const Grid grid = board.grid();
    for (int n = 1; n <= grid.tileCount(); ++n) {
        Tile &t = board.tile(n);
        t.setLeft(grid.left(cells.at(n - 1)));
        t.setTop(grid.top(cells.at(n - 1)));
    }
}
