// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's cells: where a position in twips falls, which tile stands on a cell, and cells as numbers.
#pragma once

#include "geometry.h"
#include "tile.h"

#include <vector>

// A cell of the 5 x 5 grid, counted from 0 at the top left.
struct Cell
{
    int column;
    int row;

    friend constexpr bool operator==(Cell, Cell) = default;
};

inline constexpr int cellColumn(float left) { return static_cast<int>(left / kCellTwips); }
inline constexpr int cellRow(float top) { return static_cast<int>(top / kCellTwips); }
inline Cell cellOf(const Tile &tile) { return {cellColumn(tile.Left()), cellRow(tile.Top())}; }

// Cells numbered from 0, left to right and top to bottom: tile n's home is cell n - 1.
inline constexpr int cellIndex(Cell cell) { return cell.row * kColumns + cell.column; }
inline constexpr Cell cellAt(int index) { return {index % kColumns, index / kColumns}; }
inline constexpr Cell homeCell(int tile) { return cellAt(tile - 1); }

inline constexpr float cellLeft(Cell cell) { return cell.column * kCellTwips; }
inline constexpr float cellTop(Cell cell) { return cell.row * kCellTwips; }
inline constexpr float homeLeft(int tile) { return cellLeft(homeCell(tile)); }
inline constexpr float homeTop(int tile) { return cellTop(homeCell(tile)); }
// Whether tile, number number, stands on its home cell.
inline bool isHome(const Tile &tile, int number)
{
    return tile.Left() == homeLeft(number) && tile.Top() == homeTop(number);
}

// The tile standing on cell, or 0 where none does (a cell off the grid).
int tileAt(const TileBoard &board, Cell cell);

// Where each tile stands, tile n's cell at [n - 1]: a board's arrangement as its history keeps it.
using TileCells = std::vector<Cell>;
TileCells cellsOf(const TileBoard &board);
// Moves every tile to its cell in cells.
void placeTiles(TileBoard &board, const TileCells &cells);
