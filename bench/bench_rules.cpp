// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long the board rules take on a board in memory, and how long and how good the solver's
// plans are.
#include "boardfixture.h"
#include "droprule.h"
#include "layout.h"
#include "literatureboards.h"
#include "plainboard.h"
#include "programrandom.h"
#include "randomboard.h"
#include "shuffle.h"
#include "solvedcheck.h"
#include "solver.h"
#include "tileplacement.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Calls work with 0 to repeats - 1 between two clock readings and returns the mean, so the cost of
// the loop itself is part of the figure. The index lets the work vary its input from call to call.
// repeats must be above zero, as it is the divisor.
template <typename Work>
double nanosecondsEach(int repeats, Work work)
{
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i)
        work(i);
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    return elapsed.count() / repeats;
}

// Takes its own copy to sort, so the caller's values keep their order. The index is share times
// the size, cut to a whole number: of 1000 values, 0.5 picks index 500 and 0.99 picks 990, while
// 1.0 would give 1000 and is held to 999, the largest. The values must not be empty, or size() - 1
// wraps round.
template <typename T>
T at(std::vector<T> sorted, double share)
{
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * sorted.size()))];
}

struct PlanFigures
{
    std::vector<double> milliseconds;
    std::vector<int> moves;
    std::vector<double> overBound; // plan length over the lower bound below
};

// No plan is shorter than every tile's distance from home plus two moves for each tile that must
// step out of its home line for the others (Hansson, Mayer and Yung's linear conflicts): counted
// line by line, as the tiles to take out of it so that the rest stand in order.
int lowerBound(const Layout &layout)
{
    const Grid grid = layout.grid;
    int bound = 0;
    for (int cell = 0; cell < grid.tileCount(); ++cell)
        if (layout.tileOn[cell] != grid.gapTile())
            bound += grid.distance(cell, layout.tileOn[cell] - 1);
    for (const bool across : {true, false})
        for (int line = 0; line < grid.columns(); ++line) {
            // The home places, along the line, of the tiles at home in it, in the order they stand.
            std::vector<int> places;
            for (int i = 0; i < grid.columns(); ++i) {
                const int tile = layout.tileOn[grid.index(across ? Cell{i, line} : Cell{line, i})];
                const Cell home = grid.home(tile);
                if (tile != grid.gapTile() && (across ? home.row : home.column) == line)
                    places.push_back(across ? home.column : home.row);
            }
            // Those that stay form the longest increasing run; every other must step aside.
            std::vector<int> longest(places.size(), 1);
            int most = 0;
            for (std::size_t i = 0; i < places.size(); ++i) {
                for (std::size_t j = 0; j < i; ++j)
                    if (places[j] < places[i])
                        longest[i] = std::max(longest[i], longest[j] + 1);
                most = std::max(most, longest[i]);
            }
            bound += 2 * (static_cast<int>(places.size()) - most);
        }
    return std::max(bound, 1);
}

template <typename Planner>
PlanFigures planBoards(Grid grid, int count, Planner planner)
{
    PlanFigures figures;
    for (int seed = 1; seed <= count; ++seed) {
        const PlainBoard board = randomBoard(seed, grid);
        const auto start = Clock::now();
        const Plan plan = planner(board);
        figures.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!restores(board, plan))
            std::printf("  seed %d: the plan does not restore the board\n", seed);
        figures.moves.push_back(static_cast<int>(plan.size()));
        figures.overBound.push_back(static_cast<double>(plan.size()) / lowerBound(Layout::of(board)));
    }
    return figures;
}

void printFigures(const char *what, const PlanFigures &f)
{
    std::printf("%s, over %zu random boards:\n", what, f.moves.size());
    std::printf("  time:  median %6.2f ms, 99th percentile %6.2f ms, most %6.2f ms\n", at(f.milliseconds, 0.5),
                at(f.milliseconds, 0.99), at(f.milliseconds, 1.0));
    std::printf("  moves: median %6d,    99th percentile %6d,    most %6d\n", at(f.moves, 0.5), at(f.moves, 0.99),
                at(f.moves, 1.0));
    std::printf("  moves over the lower bound (distances and linear conflicts): median %.3f, most %.3f\n",
                at(f.overBound, 0.5), at(f.overBound, 1.0));
}

void printLiterature()
{
    std::vector<double> ratios;
    std::vector<double> milliseconds;
    for (const LiteratureBoard &published : kLiteratureBoards) {
        PlainBoard board;
        arrange(board, arrangementOf(published));
        const auto start = Clock::now();
        const Plan plan = planToRestore(board).value_or(Plan{});
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ratios.push_back(static_cast<double>(plan.size()) / published.shortest);
    }
    double sum = 0;
    for (double r : ratios)
        sum += r;
    std::printf("the 50 boards of Korf and Felner (2002), plan length over the shortest:\n");
    std::printf("  ratio: mean %.3f, median %.3f, most %.3f; time median %.2f ms, most %.2f ms\n", sum / ratios.size(),
                at(ratios, 0.5), at(ratios, 1.0), at(milliseconds, 0.5), at(milliseconds, 1.0));
}

} // namespace

int main(int argc, char *argv[])
{
    // --literature: the fifty published boards alone.
    if (argc > 1 && std::string_view(argv[1]) == "--literature") {
        printLiterature();
        return 0;
    }
    ProgramRandom random;
    PlainBoard board;

    const double shuffle = nanosecondsEach(20000, [&](int i) { shuffleBoard(board, random, float(i)); });
    std::printf("shuffle (200 exchanges and the parity check): %8.0f ns\n", shuffle);

    volatile bool restored = false;
    const double check = nanosecondsEach(1000000, [&](int) { restored = isRestored(board); });
    std::printf("solved check:                                 %8.1f ns\n", check);

    const double drop =
            nanosecondsEach(1000000, [&](int i) { dropOnGap(board.tile(kClassic.gapTile()), board.tile(1 + i % 24)); });
    std::printf("drop on the gap tile:                         %8.1f ns\n", drop);

    for (int columns = Grid::kFewestColumns; columns <= Grid::kMostColumns; ++columns) {
        const Grid grid = *Grid::ofColumns(columns);
        const int boards = columns < 7 ? 1000 : 200;
        std::printf("\n%d x %d\n", columns, columns);
        printFigures("the solver's plan (hint, solve)",
                     planBoards(grid, boards, [](const PlainBoard &b) { return planToRestore(b).value_or(Plan{}); }));
        printFigures("tiles placed a group at a time (the solver's fallback)",
                     planBoards(grid, boards, [](const PlainBoard &b) { return planByPlacingTiles(Layout::of(b)); }));
    }
    std::printf("\n");
    printLiterature();
    return 0;
}
