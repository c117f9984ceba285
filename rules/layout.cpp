// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include "cells.h"

Layout Layout::of(const TileBoard &board)
{
    Layout layout{board.grid()};
    const Grid grid = board.grid();
    for (int n = 1; n <= grid.tileCount(); ++n)
        layout.tileOn[grid.index(::cellOf(board, n))] = static_cast<std::int8_t>(n);
    layout.gap = grid.index(::cellOf(board, grid.gapTile()));
    return layout;
}

Layout Layout::restored(Grid grid)
{
    Layout layout{grid};
    for (int cell = 0; cell < grid.tileCount(); ++cell)
        layout.tileOn[cell] = static_cast<std::int8_t>(cell + 1);
    layout.gap = grid.gapTile() - 1;
    return layout;
}

void Layout::slide(int cell)
{
    tileOn[gap] = tileOn[cell];
    tileOn[cell] = static_cast<std::int8_t>(grid.gapTile());
    gap = cell;
}

int Layout::cellOf(int tile) const
{
    for (int cell = 0; cell < grid.tileCount(); ++cell)
        if (tileOn[cell] == tile)
            return cell;
    return -1;
}

bool Layout::isRestored() const
{
    for (int cell = 0; cell < grid.tileCount(); ++cell)
        if (tileOn[cell] != cell + 1)
            return false;
    return true;
}
