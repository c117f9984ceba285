// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cells.h"

// Translates between tile positions in twips and grid cells. The corners must match exactly here,
// so a tile partway across a cell is not found, whereas cellsOf truncates its position to a cell.
int tileAt(const TileBoard &board, Cell cell)
{
    for (int n = 1; n <= kTileCount; ++n) {
        const Tile &t = board.tile(n);
        if (t.Left() == cellLeft(cell) && t.Top() == cellTop(cell))
            return n;
    }
    return 0;
}

TileCells cellsOf(const TileBoard &board)
{
    TileCells cells;
    cells.reserve(kTileCount);
    for (int n = 1; n <= kTileCount; ++n)
        cells.push_back(cellOf(board.tile(n)));
    return cells;
}

void placeTiles(TileBoard &board, const TileCells &cells)
{
    for (int n = 1; n <= kTileCount; ++n) {
        Tile &t = board.tile(n);
        // Tile n reads entry n - 1, so cells needs kTileCount entries.
        t.setLeft(cellLeft(cells[n - 1]));
        t.setTop(cellTop(cells[n - 1]));
    }
}
