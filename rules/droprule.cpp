// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "droprule.h"

#include "tile.h"

bool canDropOnGap(const Tile &gap, const Tile &source)
{
    const float gapLeft = gap.Left();
    const float gapTop = gap.Top();
    const float sourceLeft = source.Left();
    const float sourceTop = source.Top();

    // The window test keeps the eight cells around the gap, diagonals included...
    const bool nearby = source.Top() >= gap.Top() - source.Height() && source.Top() <= gap.Top() + gap.Height()
            && source.Left() >= gap.Left() - source.Width() && source.Left() <= gap.Left() + gap.Width();
    // ...and sharing a column or a row drops the four diagonals.
    const bool inLine = gapLeft - sourceLeft == 0 || gapTop - sourceTop == 0;
    return nearby && inLine;
}

bool dropOnGap(Tile &gap, Tile &source)
{
    if (!canDropOnGap(gap, source))
        return false;
    exchangeTiles(gap, source);
    return true;
}
