// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvedcheck.h"

#include "cells.h"

#include <array>

namespace {

// The left (or top) of each column (or row), from the cell step w in single precision: 2w is w + w,
// and further steps w times their number, as the game has always worked them out.
std::array<float, kColumns> cellSteps(float w)
{
    std::array<float, kColumns> steps{};
    for (int k = 1; k < kColumns; ++k)
        steps[k] = k == 1 ? w : k == 2 ? w + w : w * static_cast<float>(k);
    return steps;
}

} // namespace

bool isRestored(const TileBoard &board)
{
    const std::array<float, kColumns> steps = cellSteps(board.tile(1).Width());
    for (int n = 1; n <= kTileCount; ++n) {
        const Tile &t = board.tile(n);
        if (t.Left() != steps[homeCell(n).column] || t.Top() != steps[homeCell(n).row])
            return false;
    }
    return true;
}
