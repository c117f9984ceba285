// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include "cells.h"

#include <cstdlib>

// Holds a board as an array indexed by cell, so that a slide is a few assignments. The gap's cell
// is stored twice, in gap and as kGapTile in tileOn, and slide keeps the two in step. The :: is
// needed because the member cellOf hides the function from cells.h.
Layout Layout::of(const TileBoard &board)
{
    Layout layout;
    for (int n = 1; n <= kTileCount; ++n)
        layout.tileOn[cellIndex(::cellOf(board.tile(n)))] = static_cast<std::int8_t>(n);
    layout.gap = cellIndex(::cellOf(board.tile(kGapTile)));
    return layout;
}

Layout Layout::restored()
{
    Layout layout;
    for (int cell = 0; cell < kTileCount; ++cell)
        layout.tileOn[cell] = static_cast<std::int8_t>(cell + 1);
    layout.gap = kTileCount - 1;
    return layout;
}

void Layout::slide(int cell)
{
    // The tile is copied out before its cell is overwritten, and gap changes last because it is
    // the destination.
    tileOn[gap] = tileOn[cell];
    tileOn[cell] = kGapTile;
    gap = cell;
}

int Layout::cellOf(int tile) const
{
    for (int cell = 0; cell < kTileCount; ++cell)
        if (tileOn[cell] == tile)
            return cell;
    return -1;
}

bool Layout::isRestored() const
{
    for (int cell = 0; cell < kTileCount; ++cell)
        if (tileOn[cell] != cell + 1)
            return false;
    return true;
}

const Neighbours &neighbours()
{
    // Built once, on the first call. The column tests stop rows from wrapping: cell 5 gets {-1, 6,
    // 0, 10}, not 4 on its left.
    static const Neighbours table = [] {
        Neighbours n{};
        for (int cell = 0; cell < kTileCount; ++cell) {
            const Cell c = cellAt(cell);
            n[cell] = {c.column > 0 ? cell - 1 : -1, c.column < kColumns - 1 ? cell + 1 : -1,
                       c.row > 0 ? cell - kColumns : -1, c.row < kColumns - 1 ? cell + kColumns : -1};
        }
        return n;
    }();
    return table;
}

int cellDistance(int a, int b)
{
    const Cell ca = cellAt(a);
    const Cell cb = cellAt(b);
    // Cells 4 and 5 are 4 + 1 = 5 steps apart.
    return std::abs(ca.column - cb.column) + std::abs(ca.row - cb.row);
}
