// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long the board rules take on a board in memory, and how many drops a dealt board needs.
#include "droprule.h"
#include "plainboard.h"
#include "programrandom.h"
#include "shuffle.h"
#include "solvedcheck.h"
#include "solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

template <typename Work>
double nanosecondsEach(int repeats, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work(i);
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / repeats;
}

} // namespace

int main()
{
    ProgramRandom random;
    PlainBoard board;

    const double shuffle = nanosecondsEach(20000, [&](int i) { shuffleBoard(board, random, float(i)); });
    std::printf("shuffle (200 exchanges and the parity check): %8.0f ns\n", shuffle);

    volatile bool restored = false;
    const double check = nanosecondsEach(1000000, [&](int) { restored = isRestored(board); });
    std::printf("solved check:                                 %8.1f ns\n", check);

    const double drop = nanosecondsEach(1000000, [&](int i) { dropOnGap(board.tile(25), board.tile(1 + i % 24)); });
    std::printf("drop on the gap tile:                         %8.1f ns\n", drop);

    std::vector<int> drops;
    const double solve = nanosecondsEach(200, [&](int i) {
        PlainBoard dealt;
        shuffleBoard(dealt, random, 100.0f + float(i));
        if (const auto made = solveByDrops(dealt))
            drops.push_back(*made);
    });
    std::sort(drops.begin(), drops.end());
    std::printf("test solver, per dealt board:                 %8.0f us\n", solve / 1000);
    std::printf("drops the test solver needs: solved %zu of 200, median %d, most %d\n", drops.size(),
                drops.empty() ? 0 : drops[drops.size() / 2], drops.empty() ? 0 : drops.back());
    return 0;
}
