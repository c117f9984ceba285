// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shuffle.h"

#include "cells.h"

#include <array>
#include <cmath>
#include <cstdlib>

int drawTile(double r)
{
    // r x kTileCount is rounded to the nearest double, which can land on a whole number from just
    // below it; fma gives the exact remainder of that rounding so the whole part is the true one. For
    // r < 1 the true product is below kTileCount, so the result never exceeds kTileCount.
    const double product = r * kTileCount;
    double whole = std::floor(product);
    if (whole == product && std::fma(r, kTileCount, -product) < 0)
        whole -= 1;
    return static_cast<int>(whole) + 1;
}

bool isSolvable(const TileBoard &board)
{
    // Every drop is one exchange that also moves the gap one cell, so it flips the arrangement's
    // parity together with the parity of the gap's distance from home: the two stay matched or
    // mismatched for good, and the home arrangement has them matched.
    std::array<int, kTileCount> cellOfTile{};
    for (int n = 1; n <= kTileCount; ++n)
        cellOfTile[n - 1] = cellIndex(cellOf(board.tile(n)));

    std::array<bool, kTileCount> seen{};
    int cycles = 0;
    for (int start = 0; start < kTileCount; ++start) {
        if (seen[start])
            continue;
        ++cycles;
        for (int i = start; !seen[i]; i = cellOfTile[i])
            seen[i] = true;
    }
    const int arrangementParity = (kTileCount - cycles) % 2;

    const Cell gap = cellOf(board.tile(kGapTile));
    const Cell gapHome = homeCell(kGapTile);
    const int gapDistance = std::abs(gapHome.column - gap.column) + std::abs(gapHome.row - gap.row);
    return arrangementParity == gapDistance % 2;
}

void shuffleBoard(TileBoard &board, RandomSource &random, float secondsSinceMidnight)
{
    random.reseed(secondsSinceMidnight);
    for (int left = kShuffleExchanges; left > 0; --left) {
        Tile &a = board.tile(drawTile(random.next()));
        Tile &b = board.tile(drawTile(random.next()));
        exchangeTiles(a, b);
    }
    // Random exchanges leave about half the boards out of reach of any sequence of drops.
    // Exchanging two tiles other than the gap flips the parity without moving the gap, which
    // always brings such a board back within reach.
    if (!isSolvable(board))
        exchangeTiles(board.tile(1), board.tile(2));
}
