// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymoves.h"

#include "cells.h"

#include <initializer_list>

namespace {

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

int tileToSlide(const TileBoard &board, Slide slide) { return tileToward(board, kGapTile, opposite(slide)); }

int tileBesideGap(const TileBoard &board)
{
    for (const Slide slide : {Slide::Left, Slide::Right, Slide::Up, Slide::Down})
        if (const int tile = tileToSlide(board, slide))
            return tile;
    return 0;
}

int tileToward(const TileBoard &board, int tile, Slide arrow)
{
    return tileAt(board, step(cellOf(board.tile(tile)), arrow));
}
