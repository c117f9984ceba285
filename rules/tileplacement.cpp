// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tileplacement.h"

#include "cells.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// The tiles placed together, in order. The last two tiles of a row (or column) go together: the
// last alone would have one cell left for it, which the gap can only enter from the cell the tile
// must come from. The last 3 x 3 corner goes at once, with the gap at home.
std::vector<std::vector<int>> placementGroups(Grid grid, int leftColumns)
{
    const int n = grid.columns();
    std::vector<std::vector<int>> groups;
    const auto tileAtHome = [grid](int column, int row) { return grid.index({column, row}) + 1; };
    for (int k = 0; k + std::max(3, leftColumns) < n; ++k) {
        for (int column = k; column < n - 2; ++column)
            groups.push_back({tileAtHome(column, k)});
        groups.push_back({tileAtHome(n - 2, k), tileAtHome(n - 1, k)});
        for (int row = k + 1; row < n - 2; ++row)
            groups.push_back({tileAtHome(k, row)});
        groups.push_back({tileAtHome(k, n - 2), tileAtHome(k, n - 1)});
    }
    if (leftColumns > 3)
        return groups;
    std::vector<int> corner;
    for (int row = n - 3; row < n; ++row)
        for (int column = n - 3; column < n; ++column)
            if (tileAtHome(column, row) != grid.gapTile())
                corner.push_back(tileAtHome(column, row));
    groups.push_back(corner);
    return groups;
}

// A search state: the gap's cell in slot 0, then the cell of each tile of the group. The largest
// group is the last corner's eight tiles.
constexpr int kMostSlots = 9;
struct State
{
    std::array<std::int8_t, kMostSlots> cells{};

    friend bool operator==(const State &, const State &) = default;
};

struct StateHash
{
    std::size_t operator()(const State &state) const
    {
        std::uint64_t h = 0xcbf29ce484222325ULL; // FNV-1a over the cells
        for (const std::int8_t cell : state.cells)
            h = (h ^ static_cast<std::uint8_t>(cell)) * 0x100000001b3ULL;
        return static_cast<std::size_t>(h);
    }
};

struct Visit
{
    State from;
    int moves;
};

// The states a search has reached, each with the way it came: open addressing, kept at most half
// full, as a search visits up to hundreds of thousands of states and a node per state costs more
// than the search itself.
class Visits
{
public:
    Visits()
        : m_slots(1 << 12)
        , m_mask(m_slots.size() - 1)
    { }

    // The visit of state, or null where the search has not been.
    const Visit *find(const State &state) const
    {
        const Slot &slot = m_slots[probe(state)];
        return slot.used ? &slot.visit : nullptr;
    }
    const Visit &at(const State &state) const { return *find(state); }

    void set(const State &state, Visit visit)
    {
        std::size_t i = probe(state);
        if (!m_slots[i].used) {
            if (2 * (m_used + 1) > m_slots.size()) {
                grow();
                i = probe(state);
            }
            ++m_used;
        }
        m_slots[i] = {state, visit, true};
    }

private:
    struct Slot
    {
        State state;
        Visit visit;
        bool used = false;
    };

    std::size_t probe(const State &state) const
    {
        std::size_t i = StateHash()(state) & m_mask;
        while (m_slots[i].used && !(m_slots[i].state == state))
            i = (i + 1) & m_mask;
        return i;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(2 * old.size(), Slot{});
        m_mask = m_slots.size() - 1;
        for (const Slot &slot : old)
            if (slot.used)
                m_slots[probe(slot.state)] = slot;
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask;
    std::size_t m_used = 0;
};

int cellIn(const State &state, int slot) { return state.cells[slot]; }
State withCell(State state, int slot, int cell)
{
    state.cells[slot] = static_cast<std::int8_t>(cell);
    return state;
}

// The estimate weighs twice the moves made: the way found is at most twice the shortest, and in
// practice as short (bench_rules), but the search looks at a few of the states an exact one does,
// which at 8 x 8 brings the solver's edges from a hundred milliseconds to fifteen.
constexpr int kEstimateWeight = 2;

class GroupSearch
{
public:
    GroupSearch(Grid grid, const std::vector<int> &group, const std::array<bool, Grid::kMostTiles> &placed,
                bool gapHome)
        : m_grid(grid)
        , m_group(group)
        , m_placed(placed)
        , m_gapHome(gapHome)
    { }

    // The cells the gap moves through, in order, from start to the group at home: A* with an
    // estimate that no move lowers by more than one, weighted.
    std::vector<int> gapPath(State start)
    {
        m_visits.set(start, {start, 0});
        push(start, 0);
        for (m_cost = 0; m_cost < m_byCost.size(); ++m_cost) {
            while (!m_byCost[m_cost].empty()) {
                const auto [state, queuedMoves] = m_byCost[m_cost].back();
                m_byCost[m_cost].pop_back();
                const int moves = m_visits.at(state).moves;
                if (moves != queuedMoves)
                    continue; // reached more cheaply since it was queued
                if (isDone(state))
                    return pathTo(state);
                expand(state, moves);
            }
        }
        return {}; // out of reach: only for a layout no moves can restore
    }

private:
    int size() const { return static_cast<int>(m_group.size()); }

    // Each tile's distance from home, and while any is away, the steps the gap needs to come beside
    // the group's nearest tile: only a tile beside the gap moves, and until one of the group does,
    // none comes nearer home. (The nearest of all the group's tiles, those at home too: the gap
    // beside a tile at home can move it out, and then stands beside a tile away from home.)
    int estimate(State state) const
    {
        int steps = 0;
        int nearest = m_grid.tileCount();
        const int gap = cellIn(state, 0);
        for (int i = 0; i < size(); ++i) {
            steps += m_grid.distance(cellIn(state, i + 1), m_group[i] - 1);
            nearest = std::min(nearest, m_grid.distance(gap, cellIn(state, i + 1)));
        }
        return steps == 0 ? 0 : steps + nearest - 1;
    }

    bool isDone(State state) const
    {
        return estimate(state) == 0 && (!m_gapHome || cellIn(state, 0) == m_grid.gapTile() - 1);
    }

    // Queued by its moves and its weighted estimate; one that the weight would put below the cost
    // being taken goes next, with the states of that cost.
    void push(State state, int moves)
    {
        const std::size_t cost = std::max(m_cost, static_cast<std::size_t>(moves + kEstimateWeight * estimate(state)));
        if (m_byCost.size() <= cost)
            m_byCost.resize(cost + 1);
        m_byCost[cost].push_back({state, moves});
    }

    void expand(State state, int moves)
    {
        const int gap = cellIn(state, 0);
        for (int cell : m_grid.beside(gap)) {
            if (cell < 0 || m_placed[cell])
                continue;
            State next = withCell(state, 0, cell);
            for (int i = 1; i <= size(); ++i)
                if (cellIn(state, i) == cell)
                    next = withCell(next, i, gap);
            const Visit *found = m_visits.find(next);
            if (found && found->moves <= moves + 1)
                continue;
            m_visits.set(next, {state, moves + 1});
            push(next, moves + 1);
        }
    }

    std::vector<int> pathTo(State state) const
    {
        std::vector<int> cells;
        for (State s = state; m_visits.at(s).moves > 0; s = m_visits.at(s).from)
            cells.push_back(cellIn(s, 0));
        return {cells.rbegin(), cells.rend()};
    }

    Grid m_grid;
    const std::vector<int> &m_group;
    const std::array<bool, Grid::kMostTiles> &m_placed;
    bool m_gapHome;
    Visits m_visits;
    std::vector<std::vector<std::pair<State, int>>> m_byCost;
    std::size_t m_cost = 0;
};

} // namespace

std::vector<int> planByPlacingTiles(const Layout &start, int leftColumns)
{
    const std::vector<std::vector<int>> groups = placementGroups(start.grid, leftColumns);
    Layout layout = start;
    std::vector<int> tiles;
    std::array<bool, Grid::kMostTiles> placed{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<int> &group = groups[g];
        State state = withCell({}, 0, layout.gap);
        for (int i = 0; i < static_cast<int>(group.size()); ++i)
            state = withCell(state, i + 1, layout.cellOf(group[i]));
        GroupSearch search(start.grid, group, placed, leftColumns <= 3 && g + 1 == groups.size());
        for (int cell : search.gapPath(state)) {
            tiles.push_back(layout.tileOn[cell]);
            layout.slide(cell);
        }
        for (int tile : group)
            placed[tile - 1] = true;
    }
    return tiles;
}
