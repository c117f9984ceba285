// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any board a player can meet, from a seed: for the solver's tests and benchmark.
#pragma once

#include "boardfixture.h"
#include "plainboard.h"
#include "shuffle.h"

#include <algorithm>
#include <cstdint>
#include <random>

// A random arrangement of all the grid's tiles, made solvable as the shuffle makes it.
inline PlainBoard randomBoard(std::uint64_t seed, Grid grid = kClassic)
{
    std::mt19937_64 generator(seed);
    Arrangement cells = homeArrangement(grid);
    std::shuffle(cells.begin(), cells.end(), generator);
    PlainBoard board(grid);
    arrange(board, cells);
    if (!isSolvable(board))
        exchangeTiles(board.tile(1), board.tile(2));
    return board;
}
