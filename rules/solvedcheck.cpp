// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvedcheck.h"

#include "cells.h"

#include <array>

bool isRestored(const TileBoard &board)
{
    const float w = board.tile(1).Width();
    const std::array<float, kColumns> steps = {0.0f, w, w + w, w * 3, w * 4};
    for (int n = 1; n <= kTileCount; ++n) {
        const Tile &t = board.tile(n);
        if (t.Left() != steps[homeCell(n).column] || t.Top() != steps[homeCell(n).row])
            return false;
    }
    return true;
}
