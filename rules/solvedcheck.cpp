// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvedcheck.h"

#include "cells.h"

namespace {

// The left (or top) of column (or row) k, from the cell step w in single precision: 2w is w + w,
// and further steps w times their number, as the game has always worked them out.
float cellStep(float w, int k) { return k == 0 ? 0 : k == 1 ? w : k == 2 ? w + w : w * static_cast<float>(k); }

} // namespace

bool isRestored(const TileBoard &board)
{
    const Grid grid = board.grid();
    const float w = board.tile(1).Width();
    for (int n = 1; n <= grid.tileCount(); ++n) {
        const Tile &t = board.tile(n);
        if (t.Left() != cellStep(w, grid.home(n).column) || t.Top() != cellStep(w, grid.home(n).row))
            return false;
    }
    return true;
}
