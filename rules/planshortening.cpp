// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "planshortening.h"

#include <algorithm>
#include <array>

namespace {

// An iterative-deepening search from one layout to another, by each tile's distance from where it
// stands in the other: exact, so that the way it finds is the shortest below the bound it is given.
class Shortcut
{
public:
    Shortcut(const Layout &from, const Layout &to, long &budget)
        : m_layout(from)
        , m_budget(budget)
    {
        for (int cell = 0; cell < from.grid.tileCount(); ++cell)
            m_target[to.tileOn[cell]] = static_cast<std::int8_t>(cell);
        m_targetGap = to.gap;
    }

    // The gap's cells on a way shorter than moves, the shortest there is; empty when there is none,
    // or the budget ran out before one was found.
    std::vector<int> within(int moves)
    {
        const Grid grid = m_layout.grid;
        int estimate = 0;
        for (int cell = 0; cell < grid.tileCount(); ++cell)
            if (m_layout.tileOn[cell] != grid.gapTile())
                estimate += grid.distance(cell, m_target[m_layout.tileOn[cell]]);
        // Two ways between the same two layouts differ by an even number of moves.
        for (int bound = estimate; bound <= moves - 2; bound += 2) {
            m_path.clear();
            if (search(estimate, bound, -1))
                return m_path;
            if (m_budget <= 0)
                break;
        }
        return {};
    }

private:
    bool search(int estimate, int bound, int cameFrom)
    {
        const int made = static_cast<int>(m_path.size());
        if (made + estimate > bound)
            return false;
        if (estimate == 0 && m_layout.gap == m_targetGap)
            return true;
        if (--m_budget <= 0)
            return false;
        const Grid grid = m_layout.grid;
        const int gap = m_layout.gap;
        for (const int cell : grid.beside(gap)) {
            if (cell < 0 || cell == cameFrom)
                continue;
            const int tile = m_layout.tileOn[cell];
            const int change = grid.distance(gap, m_target[tile]) - grid.distance(cell, m_target[tile]);
            m_layout.slide(cell);
            m_path.push_back(cell);
            if (search(estimate + change, bound, gap))
                return true;
            m_path.pop_back();
            m_layout.slide(gap);
        }
        return false;
    }

    Layout m_layout;
    std::array<std::int8_t, Grid::kMostTiles + 1> m_target{};
    int m_targetGap = 0;
    long &m_budget;
    std::vector<int> m_path;
};

} // namespace

std::vector<int> shortenedPlan(const Layout &start, std::vector<int> plan, int window, long budget)
{
    // The layouts along the plan: before each move, and after the last.
    std::vector<Layout> along{start};
    for (const int tile : plan) {
        along.push_back(along.back());
        along.back().slide(along.back().cellOf(tile));
    }
    std::size_t first = 0;
    while (budget > 0 && first + 2 < along.size()) {
        const std::size_t last = std::min(first + static_cast<std::size_t>(window), along.size() - 1);
        const std::vector<int> way = Shortcut(along[first], along[last], budget).within(static_cast<int>(last - first));
        if (way.empty()) {
            first += 2;
            continue;
        }
        // The shorter way in place of the stretch, and the layouts along it.
        std::vector<int> tiles;
        std::vector<Layout> layouts;
        Layout layout = along[first];
        for (const int cell : way) {
            tiles.push_back(layout.tileOn[cell]);
            layout.slide(cell);
            layouts.push_back(layout);
        }
        plan.erase(plan.begin() + static_cast<std::ptrdiff_t>(first), plan.begin() + static_cast<std::ptrdiff_t>(last));
        plan.insert(plan.begin() + static_cast<std::ptrdiff_t>(first), tiles.begin(), tiles.end());
        along.erase(along.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                    along.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        along.insert(along.begin() + static_cast<std::ptrdiff_t>(first) + 1, layouts.begin(), layouts.end());
        // The stretch from here, now shorter, may meet a shortcut of its own further on.
    }
    return plan;
}
