// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cells.h"

int tileAt(const TileBoard &board, Cell cell)
{
    for (int n = 1; n <= kTileCount; ++n) {
        const Tile &t = board.tile(n);
        if (t.Left() == cellLeft(cell) && t.Top() == cellTop(cell))
            return n;
    }
    return 0;
}
