// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "beamsearch.h"

#include "cells.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Zobrist keys, one for each tile on each cell, the same in every run (splitmix64).
struct Keys
{
    std::array<std::array<std::uint64_t, Grid::kMostTiles + 1>, Grid::kMostTiles> ofTileOnCell{};

    Keys()
    {
        std::uint64_t seed = 0x74726576616c6fULL;
        for (auto &cell : ofTileOnCell)
            for (auto &key : cell) {
                std::uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
                z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
                key = z ^ (z >> 31);
            }
    }
};

const Keys &keys()
{
    static const Keys table;
    return table;
}

// The tiles a search brings home, and the cells its gap keeps out of: those above and left of the
// corner square it works in, whose tiles are home already.
struct Goal
{
    std::array<bool, Grid::kMostTiles + 1> counts{}; // by tile number
    int first = 0;                                   // the corner square's first row and column

    Goal(Grid grid, SearchGoal goal)
        : first(goal.first)
    {
        for (int tile = 1; tile < grid.gapTile(); ++tile)
            counts[tile] = grid.home(tile).column >= first && grid.home(tile).row >= first;
    }

    bool open(Cell cell) const { return cell.column >= first && cell.row >= first; }
};

// How far a layout looks from home: each counted tile's distance from its home, and more for every
// pair of them in their home row or column in the wrong order, as one must step aside for the other.
// Two a pair is what the moves cost at least; counting every pair, and four for each, overestimates,
// but steers a beam better than a strict bound: the worst of the published boards' plans came out
// 1.42 times the shortest with four, 1.80 with two.
constexpr int kPairWeight = 4;

// The pairs that tile, standing on cell, makes with the tiles of the line it stands on (its row
// when across, else its column), if that line is its home line; kPairWeight each.
int conflictsAt(const Layout &layout, const Goal &goal, int tile, Cell cell, bool across)
{
    const Grid grid = layout.grid;
    const Cell home = grid.home(tile);
    if (!goal.counts[tile] || (across ? home.row != cell.row : home.column != cell.column))
        return 0;
    const int place = across ? cell.column : cell.row;
    const int homePlace = across ? home.column : home.row;
    int pairs = 0;
    for (int i = 0; i < grid.columns(); ++i) {
        if (i == place)
            continue;
        const int other = layout.tileOn[grid.index(across ? Cell{i, cell.row} : Cell{cell.column, i})];
        const Cell otherHome = grid.home(other);
        if (!goal.counts[other] || (across ? otherHome.row != cell.row : otherHome.column != cell.column))
            continue;
        const int otherHomePlace = across ? otherHome.column : otherHome.row;
        pairs += i < place ? otherHomePlace > homePlace : otherHomePlace < homePlace;
    }
    return kPairWeight * pairs;
}

int estimateOf(const Layout &layout, const Goal &goal)
{
    const Grid grid = layout.grid;
    int sum = 0;
    int pairs = 0;
    for (int cell = 0; cell < grid.tileCount(); ++cell) {
        const int tile = layout.tileOn[cell];
        if (!goal.counts[tile])
            continue;
        sum += grid.distance(cell, tile - 1);
        pairs += conflictsAt(layout, goal, tile, grid.cellAt(cell), true)
                + conflictsAt(layout, goal, tile, grid.cellAt(cell), false);
    }
    // Each pair was counted from both of its tiles.
    return sum + pairs / 2;
}

struct Node
{
    Layout layout;
    int estimate = 0;
    std::uint64_t key = 0;
};

Node rootNode(const Layout &layout, const Goal &goal)
{
    Node node{layout, estimateOf(layout, goal)};
    for (int cell = 0; cell < layout.grid.tileCount(); ++cell)
        node.key ^= keys().ofTileOnCell[cell][layout.tileOn[cell]];
    return node;
}

// One slide from a node, worked out without copying its layout.
struct Step
{
    int parent; // in the nodes of the depth before
    int cell;   // where the gap goes
    int estimate;
    std::uint64_t key;
};

Step stepFrom(const Node &node, const Goal &goal, int parent, int cell)
{
    const Layout &layout = node.layout;
    const Grid grid = layout.grid;
    const int tile = layout.tileOn[cell];
    const int gap = layout.gap;
    const Cell from = grid.cellAt(cell);
    const Cell to = grid.cellAt(gap);
    int change = goal.counts[tile] ? grid.distance(gap, tile - 1) - grid.distance(cell, tile - 1) : 0;
    // A slide along a row keeps the row's order, and so its conflicts, but takes the tile from one
    // column to another; a slide along a column the other way round. The gap, where the tile goes,
    // makes no pairs.
    const bool across = from.row != to.row;
    change += conflictsAt(layout, goal, tile, to, across) - conflictsAt(layout, goal, tile, from, across);
    const auto &k = keys().ofTileOnCell;
    const std::uint64_t key =
            node.key ^ k[cell][tile] ^ k[gap][grid.gapTile()] ^ k[gap][tile] ^ k[cell][grid.gapTile()];
    return {parent, cell, node.estimate + change, key};
}

Node apply(const Node &node, const Step &step)
{
    Node next = node;
    next.layout.slide(step.cell);
    next.estimate = step.estimate;
    next.key = step.key;
    return next;
}

// The layouts the search has kept, by key, so that it never goes round in a circle. Sized to stay
// at most half full, so probing stays short.
class SeenLayouts
{
public:
    explicit SeenLayouts(std::size_t most)
        : m_slots(std::bit_ceil(2 * most))
        , m_mask(m_slots.size() - 1)
    { }

    bool insert(std::uint64_t key)
    {
        key |= 1; // 0 marks an empty slot
        for (std::size_t i = key & m_mask;; i = (i + 1) & m_mask) {
            if (m_slots[i] == key)
                return false;
            if (m_slots[i] == 0) {
                m_slots[i] = key;
                return true;
            }
        }
    }

private:
    std::vector<std::uint64_t> m_slots;
    std::size_t m_mask;
};

std::vector<int> tilesMoved(Layout layout, const std::vector<int> &gapCells)
{
    std::vector<int> tiles;
    tiles.reserve(gapCells.size());
    for (int cell : gapCells) {
        tiles.push_back(layout.tileOn[cell]);
        layout.slide(cell);
    }
    return tiles;
}

} // namespace

std::optional<std::vector<int>> planByBeamSearch(const Layout &start, int width, int maxMoves, SearchGoal searchGoal)
{
    const Goal goal(start.grid, searchGoal);
    SeenLayouts seen(static_cast<std::size_t>(width) * maxMoves + 1);
    std::vector<Node> nodes{rootNode(start, goal)};
    seen.insert(nodes[0].key);
    // For each depth, each node's parent and the cell its gap came to: the way back from home.
    std::vector<std::vector<Step>> trail;
    std::vector<Step> steps;
    for (int depth = 0; depth <= maxMoves; ++depth) {
        // Every tile counted at home and in line; then the gap too stands at home.
        const auto home = std::find_if(nodes.begin(), nodes.end(), [](const Node &n) { return n.estimate == 0; });
        if (home != nodes.end()) {
            std::vector<int> gapCells(depth);
            int index = static_cast<int>(home - nodes.begin());
            for (int d = depth; d > 0; --d) {
                gapCells[d - 1] = trail[d - 1][index].cell;
                index = trail[d - 1][index].parent;
            }
            return tilesMoved(start, gapCells);
        }
        if (depth == maxMoves)
            break;
        steps.clear();
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
            for (int cell : start.grid.beside(nodes[i].layout.gap))
                if (cell >= 0 && goal.open(start.grid.cellAt(cell)))
                    steps.push_back(stepFrom(nodes[i], goal, i, cell));
        if (static_cast<int>(steps.size()) > width) {
            std::nth_element(steps.begin(), steps.begin() + width, steps.end(),
                             [](const Step &a, const Step &b) { return a.estimate < b.estimate; });
            steps.resize(width);
        }
        std::vector<Node> next;
        next.reserve(steps.size());
        trail.emplace_back();
        for (const Step &step : steps)
            if (seen.insert(step.key)) {
                next.push_back(apply(nodes[step.parent], step));
                trail.back().push_back(step);
            }
        if (next.empty())
            break;
        nodes = std::move(next);
    }
    return std::nullopt;
}
