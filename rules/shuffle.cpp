// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shuffle.h"

#include "cells.h"

#include <array>
#include <cmath>

int drawTile(double r, int tileCount)
{
    // r x tileCount is rounded to the nearest double, which can land on a whole number from just
    // below it; fma gives the exact remainder of that rounding so the whole part is the true one. For
    // r < 1 the true product is below tileCount, so the result never exceeds tileCount.
    const double product = r * tileCount;
    double whole = std::floor(product);
    if (whole == product && std::fma(r, tileCount, -product) < 0)
        whole -= 1;
    return static_cast<int>(whole) + 1;
}

bool isSolvable(const TileBoard &board)
{
    // Every drop is one exchange that also moves the gap one cell, so it flips the arrangement's
    // parity together with the parity of the gap's distance from home: the two stay matched or
    // mismatched for good, and the home arrangement has them matched. On a grid of even columns this
    // is the rule that counts the gap's row; reading the distance serves every size alike.
    const Grid grid = board.grid();
    const int count = grid.tileCount();
    std::array<int, Grid::kMostTiles> cellOfTile{};
    for (int n = 1; n <= count; ++n)
        cellOfTile[n - 1] = grid.index(cellOf(board, n));

    std::array<bool, Grid::kMostTiles> seen{};
    int cycles = 0;
    for (int start = 0; start < count; ++start) {
        if (seen[start])
            continue;
        ++cycles;
        for (int i = start; !seen[i]; i = cellOfTile[i])
            seen[i] = true;
    }
    const int arrangementParity = (count - cycles) % 2;
    const int gapDistance = grid.distance(grid.index(cellOf(board, grid.gapTile())), grid.gapTile() - 1);
    return arrangementParity == gapDistance % 2;
}

void shuffleBoard(TileBoard &board, RandomSource &random, float secondsSinceMidnight)
{
    random.reseed(secondsSinceMidnight);
    const int count = board.grid().tileCount();
    for (int left = kShuffleExchanges; left > 0; --left) {
        Tile &a = board.tile(drawTile(random.next(), count));
        Tile &b = board.tile(drawTile(random.next(), count));
        exchangeTiles(a, b);
    }
    // Random exchanges leave about half the boards out of reach of any sequence of drops.
    // Exchanging two tiles other than the gap flips the parity without moving the gap, which
    // always brings such a board back within reach.
    if (!isSolvable(board))
        exchangeTiles(board.tile(1), board.tile(2));
}
