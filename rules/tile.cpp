// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tile.h"

// Reads both positions before setting either, so neither is lost and a tile exchanged with itself
// stays put.
void exchangeTiles(Tile &a, Tile &b)
{
    const float aLeft = a.Left();
    const float aTop = a.Top();
    const float bLeft = b.Left();
    const float bTop = b.Top();
    a.setLeft(bLeft);
    a.setTop(bTop);
    b.setLeft(aLeft);
    b.setTop(aTop);
}
