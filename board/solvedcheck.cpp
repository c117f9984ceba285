// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvedcheck.h"

#include "geometry.h"
#include "tile.h"

#include <array>

// Compares each tile's position exactly with multiples of tile 1's width, stopping at the first
// mismatch. Rows use the same steps as columns, so the cells must be square.
bool isRestored(TileBoard &board)
{
    const float w = board.tile(1).Width();
    const std::array<float, kColumns> steps = {0.0f, w, w + w, w * 3, w * 4};
    for (int n = 1; n <= kTileCount; ++n) {
        Tile &t = board.tile(n);
        if (t.Left() != steps[homeColumn(n)] || t.Top() != steps[homeRow(n)])
            return false;
    }
    return true;
}
