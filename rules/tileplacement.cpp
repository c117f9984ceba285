// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tileplacement.h"

#include "cells.h"

#include <cstdint>
#include <unordered_map>

namespace {

// The tiles placed together, in order. The last two tiles of a row (or column) go together: the
// last alone would have one cell left for it, which the gap can only enter from the cell the tile
// must come from. The last 3 x 3 corner goes at once, with the gap at home.
std::vector<std::vector<int>> placementGroups()
{
    std::vector<std::vector<int>> groups;
    const auto tileAtHome = [](int column, int row) { return cellIndex({column, row}) + 1; };
    for (int k = 0; k + 3 < kColumns; ++k) {
        for (int column = k; column < kColumns - 2; ++column)
            groups.push_back({tileAtHome(column, k)});
        groups.push_back({tileAtHome(kColumns - 2, k), tileAtHome(kColumns - 1, k)});
        for (int row = k + 1; row < kColumns - 2; ++row)
            groups.push_back({tileAtHome(k, row)});
        groups.push_back({tileAtHome(k, kColumns - 2), tileAtHome(k, kColumns - 1)});
    }
    std::vector<int> corner;
    for (int row = kColumns - 3; row < kColumns; ++row)
        for (int column = kColumns - 3; column < kColumns; ++column)
            if (tileAtHome(column, row) != kGapTile)
                corner.push_back(tileAtHome(column, row));
    groups.push_back(corner);
    return groups;
}

// A search state: the gap's cell, then the cell of each tile of the group, five bits each.
using State = std::uint64_t;
constexpr int kCellBits = 5;
static_assert(kTileCount <= 1 << kCellBits);

int cellIn(State state, int slot) { return static_cast<int>(state >> (kCellBits * slot) & ((1 << kCellBits) - 1)); }
State withCell(State state, int slot, int cell)
{
    const State mask = State((1 << kCellBits) - 1) << (kCellBits * slot);
    return (state & ~mask) | State(cell) << (kCellBits * slot);
}

class GroupSearch
{
public:
    GroupSearch(const std::vector<int> &group, const std::array<bool, kTileCount> &placed, bool gapHome)
        : m_group(group), m_placed(placed), m_gapHome(gapHome)
    {
    }

    // The cells the gap moves through, in order, from start to the group at home. A* with each
    // tile's distance from home, which no move lowers by more than one, so the first way found is
    // the shortest.
    std::vector<int> gapPath(State start)
    {
        std::vector<std::vector<State>> byCost(1);
        m_visits[start] = {start, 0};
        push(byCost, start, 0);
        for (std::size_t cost = 0; cost < byCost.size(); ++cost) {
            while (!byCost[cost].empty()) {
                const State state = byCost[cost].back();
                byCost[cost].pop_back();
                const int moves = m_visits[state].moves;
                if (moves + estimate(state) != static_cast<int>(cost))
                    continue; // reached more cheaply since it was queued
                if (isDone(state))
                    return pathTo(state);
                expand(byCost, state, moves);
            }
        }
        return {}; // out of reach: only for a layout no moves can restore
    }

private:
    struct Visit
    {
        State from;
        int moves;
    };

    int size() const { return static_cast<int>(m_group.size()); }

    int estimate(State state) const
    {
        int steps = 0;
        for (int i = 0; i < size(); ++i)
            steps += cellDistance(cellIn(state, i + 1), m_group[i] - 1);
        return steps;
    }

    bool isDone(State state) const
    {
        return estimate(state) == 0 && (!m_gapHome || cellIn(state, 0) == kGapTile - 1);
    }

    void push(std::vector<std::vector<State>> &byCost, State state, int moves)
    {
        const std::size_t cost = static_cast<std::size_t>(moves + estimate(state));
        if (byCost.size() <= cost)
            byCost.resize(cost + 1);
        byCost[cost].push_back(state);
    }

    void expand(std::vector<std::vector<State>> &byCost, State state, int moves)
    {
        const int gap = cellIn(state, 0);
        for (int cell : neighbours()[gap]) {
            if (cell < 0 || m_placed[cell])
                continue;
            State next = withCell(state, 0, cell);
            for (int i = 1; i <= size(); ++i)
                if (cellIn(state, i) == cell)
                    next = withCell(next, i, gap);
            const auto found = m_visits.find(next);
            if (found != m_visits.end() && found->second.moves <= moves + 1)
                continue;
            m_visits[next] = {state, moves + 1};
            push(byCost, next, moves + 1);
        }
    }

    std::vector<int> pathTo(State state) const
    {
        std::vector<int> cells;
        for (State s = state; m_visits.at(s).moves > 0; s = m_visits.at(s).from)
            cells.push_back(cellIn(s, 0));
        return {cells.rbegin(), cells.rend()};
    }

    const std::vector<int> &m_group;
    const std::array<bool, kTileCount> &m_placed;
    bool m_gapHome;
    std::unordered_map<State, Visit> m_visits;
};

} // namespace

std::vector<int> planByPlacingTiles(const Layout &start)
{
    static const std::vector<std::vector<int>> groups = placementGroups();
    Layout layout = start;
    std::vector<int> tiles;
    std::array<bool, kTileCount> placed{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<int> &group = groups[g];
        State state = State(layout.gap);
        for (int i = 0; i < static_cast<int>(group.size()); ++i)
            state = withCell(state, i + 1, layout.cellOf(group[i]));
        GroupSearch search(group, placed, g + 1 == groups.size());
        for (int cell : search.gapPath(state)) {
            tiles.push_back(layout.tileOn[cell]);
            layout.slide(cell);
        }
        for (int tile : group)
            placed[tile - 1] = true;
    }
    return tiles;
}
