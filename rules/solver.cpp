// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver.h"

#include "beamsearch.h"
#include "layout.h"
#include "shuffle.h"
#include "tileplacement.h"

#include <algorithm>

namespace {

// A thousand layouts a depth find plans about a fifth longer than the shortest, in a few
// milliseconds (bench_rules); a wider beam finds little shorter for the time it takes.
constexpr int kBeamWidth = 1000;
// Far past the longest plan the beam has needed; a search that gets there gives way to placing tiles.
constexpr int kMostBeamMoves = 16 * kTileCount;

bool restoresLayout(Layout layout, const Plan &plan)
{
    for (int tile : plan) {
        const int cell = layout.cellOf(tile);
        const auto &beside = neighbours()[layout.gap];
        if (tile == kGapTile || std::find(beside.begin(), beside.end(), cell) == beside.end())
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
    Plan plan = planByBeamSearch(start, kBeamWidth, kMostBeamMoves).value_or(Plan{});
    if (plan.empty() && !start.isRestored())
        plan = planByPlacingTiles(start);
    if (!previous.empty() && previous.size() <= plan.size() && restoresLayout(start, previous))
        return previous;
    return plan;
}

bool restores(const TileBoard &board, const Plan &plan) { return restoresLayout(Layout::of(board), plan); }
