// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board's tiles on its grid's cells: where a tile stands, which tile stands on a cell.
#pragma once

#include "grid.h"
#include "tile.h"

#include <vector>

inline Cell cellOf(const Grid &grid, const Tile &tile) { return grid.cellUnder(tile.Left(), tile.Top()); }
inline Cell cellOf(const TileBoard &board, int number) { return cellOf(board.grid(), board.tile(number)); }
// Whether tile, number number, stands on its home cell.
inline bool isHome(const Grid &grid, const Tile &tile, int number)
{
    return tile.Left() == grid.left(grid.home(number)) && tile.Top() == grid.top(grid.home(number));
}

// The tile standing on cell, or 0 where none does (a cell off the grid).
int tileAt(const TileBoard &board, Cell cell);

// Where each tile stands, tile n's cell at [n - 1]: a board's arrangement as its history keeps it.
using TileCells = std::vector<Cell>;
TileCells cellsOf(const TileBoard &board);
// Moves every tile to its cell in cells, which hold one for each of the board's tiles.
void placeTiles(TileBoard &board, const TileCells &cells);
