// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver.h"

#include "beamsearch.h"
#include "layout.h"
#include "planshortening.h"
#include "shuffle.h"
#include "tileplacement.h"

#include <algorithm>

namespace {

// The layouts a depth keeps. Plans get shorter with the width, slowly, and the time grows with it:
// 1,500 find them about a sixth longer than the shortest at 5 x 5 in some 25 milliseconds
// (bench_rules). Past 5 x 5 the edges' placement takes its share of the time first.
int beamWidth(Grid grid) { return grid.columns() <= 5 ? 1500 : 1000; }
// Stretches of a plan walked again the shortest way, within a budget of a few milliseconds: the
// beam's plans wander less than they lengthen, so shortcuts take off a few moves in a hundred.
constexpr int kShortcutWindow = 24;
constexpr long kShortcutBudget = 400'000;
// A grid larger than this is first brought down to it, its top rows and left columns placed a
// group of tiles at a time: one beam over the whole of a larger grid wanders for hundreds of moves
// more, and for longer, and a beam that weighs the edges alone stalls before their last tiles,
// which only come home by moving the first ones out of the way.
constexpr int kWholeBeamColumns = 5;
// Far past the longest plan the beam has needed; a search that gets there gives way to placing tiles.
int mostBeamMoves(Grid grid) { return 16 * grid.tileCount(); }

void play(Layout &layout, const Plan &tiles)
{
    for (int tile : tiles)
        layout.slide(layout.cellOf(tile));
}

// A plan from a solvable layout: on a large grid its edges placed first, then a beam search, and
// where the beam finds nothing, tiles placed on from where the edges left them.
Plan planFrom(const Layout &start)
{
    const Grid grid = start.grid;
    const int first = std::max(0, grid.columns() - kWholeBeamColumns);
    Plan plan = first > 0 ? planByPlacingTiles(start, kWholeBeamColumns) : Plan{};
    Layout layout = start;
    play(layout, plan);
    std::optional<Plan> rest = planByBeamSearch(layout, beamWidth(grid), mostBeamMoves(grid), {.first = first});
    if (!rest)
        rest = planByPlacingTiles(layout);
    plan.insert(plan.end(), rest->begin(), rest->end());
    return shortenedPlan(start, std::move(plan), kShortcutWindow, kShortcutBudget);
}

bool restoresLayout(Layout layout, const Plan &plan)
{
    for (int tile : plan) {
        const int cell = layout.cellOf(tile);
        const auto beside = layout.grid.beside(layout.gap);
        // A number off the board stands on no cell, and -1 is also how beside marks an edge.
        if (cell < 0 || tile == layout.grid.gapTile() || std::find(beside.begin(), beside.end(), cell) == beside.end())
            return false;
        layout.slide(cell);
    }
    return layout.isRestored();
}

} // namespace

std::optional<Plan> planToRestore(const TileBoard &board, const Plan &previous)
{
    if (!isSolvable(board))
        return std::nullopt;
    const Layout start = Layout::of(board);
    const Plan plan = planFrom(start);
    if (!previous.empty() && previous.size() <= plan.size() && restoresLayout(start, previous))
        return previous;
    return plan;
}

bool restores(const TileBoard &board, const Plan &plan) { return restoresLayout(Layout::of(board), plan); }
