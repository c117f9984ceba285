// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymoves.h"

#include "cells.h"

#include <initializer_list>

namespace {

// Turns an arrow or a clicked tile into the tiles that should move, by stepping from cell to cell
// and asking tileAt what stands there. Nothing here moves a tile. Steps are not checked against
// the grid, because a cell past the edge matches no tile and tileAt's 0 reports it.
Cell step(Cell from, Slide arrow)
{
    switch (arrow) {
    case Slide::Left: return {from.column - 1, from.row};
    case Slide::Right: return {from.column + 1, from.row};
    case Slide::Up: return {from.column, from.row - 1};
    case Slide::Down: return {from.column, from.row + 1};
    }
    return from;
}

Slide opposite(Slide arrow)
{
    switch (arrow) {
    case Slide::Left: return Slide::Right;
    case Slide::Right: return Slide::Left;
    case Slide::Up: return Slide::Down;
    case Slide::Down: return Slide::Up;
    }
    return arrow;
}

} // namespace

int tileToSlide(const TileBoard &board, Slide slide)
{
    return tileToward(board, board.grid().gapTile(), opposite(slide));
}

int tileBesideGap(const TileBoard &board)
{
    for (const Slide slide : {Slide::Left, Slide::Right, Slide::Up, Slide::Down})
        if (const int tile = tileToSlide(board, slide))
            return tile;
    return 0;
}

int tileToward(const TileBoard &board, int tile, Slide arrow)
{
    return tileAt(board, step(cellOf(board, tile), arrow));
}

std::vector<int> tilesToGap(const TileBoard &board, int tile)
{
    const Cell gap = cellOf(board, board.grid().gapTile());
    const Cell target = cellOf(board, tile);
    // In the gap's row or in its column, but not the gap's own cell: exactly one of the two agrees.
    if ((gap.column == target.column) == (gap.row == target.row))
        return {};
    const Slide away = gap.column == target.column ? (target.row < gap.row ? Slide::Up : Slide::Down)
                                                   : (target.column < gap.column ? Slide::Left : Slide::Right);
    std::vector<int> tiles;
    for (Cell cell = step(gap, away); tiles.empty() || tiles.back() != tile; cell = step(cell, away)) {
        const int next = tileAt(board, cell);
        if (!next)
            return {}; // off the grid: tile stands on no cell of it
        tiles.push_back(next);
    }
    return tiles;
}
