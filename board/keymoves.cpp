// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymoves.h"

#include "cells.h"

// Finds the gap's cell, then looks up the neighbour the arrow points away from: with the gap at
// column 2, row 1, Up asks for column 2, row 2.
int tileToSlide(const TileBoard &board, Slide slide)
{
    const Cell gap = cellOf(board.tile(kGapTile));
    switch (slide) {
    case Slide::Left: return tileAt(board, {gap.column + 1, gap.row});
    case Slide::Right: return tileAt(board, {gap.column - 1, gap.row});
    case Slide::Up: return tileAt(board, {gap.column, gap.row + 1});
    case Slide::Down: return tileAt(board, {gap.column, gap.row - 1});
    }
    return 0;
}
