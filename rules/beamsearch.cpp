// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "beamsearch.h"

#include "cells.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// A line's code packs, for each of its cells, 1 + the place along the line of a tile that belongs
// in that line, or 0: base kColumns + 1, so one table gives every line's conflicts.
constexpr int kCodeBase = kColumns + 1;
constexpr int codeWeight(int place)
{
    int weight = 1;
    for (int i = 0; i < place; ++i)
        weight *= kCodeBase;
    return weight;
}
constexpr int kLineCodes = codeWeight(kColumns);

// How far a layout looks from home: each tile's distance from its home, and two more for every
// pair of tiles in their home row or column in the wrong order, as one must step aside for the
// other. Counting every such pair overestimates; that steers a beam better than a strict bound.
struct Estimate
{
    std::array<std::uint8_t, kLineCodes> conflicts{};
    std::array<std::array<std::uint64_t, kTileCount + 1>, kTileCount> keys{}; // Zobrist keys: cell, tile

    Estimate()
    {
        for (int code = 0; code < kLineCodes; ++code) {
            std::array<int, kColumns> place{};
            for (int i = 0; i < kColumns; ++i)
                place[i] = code / codeWeight(i) % kCodeBase - 1;
            int pairs = 0;
            for (int a = 0; a < kColumns; ++a)
                for (int b = a + 1; b < kColumns; ++b)
                    pairs += place[a] >= 0 && place[b] >= 0 && place[a] > place[b];
            conflicts[code] = static_cast<std::uint8_t>(2 * pairs);
        }
        // splitmix64, for keys that are the same in every run.
        std::uint64_t seed = 0x74726576616c6fULL;
        for (auto &cell : keys)
            for (auto &key : cell) {
                std::uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
                z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
                key = z ^ (z >> 31);
            }
    }
};

const Estimate &estimate()
{
    static const Estimate table;
    return table;
}

// The code a tile adds to a row (or column) line at a place along it.
int rowCode(int tile, int row) { return tile != kGapTile && homeCell(tile).row == row ? homeCell(tile).column + 1 : 0; }
int columnCode(int tile, int column)
{
    return tile != kGapTile && homeCell(tile).column == column ? homeCell(tile).row + 1 : 0;
}

struct Node
{
    Layout layout;
    std::array<std::int16_t, kColumns> rowLine{};
    std::array<std::int16_t, kColumns> columnLine{};
    int estimate = 0;
    std::uint64_t key = 0;
};

Node rootNode(const Layout &layout)
{
    const Estimate &e = estimate();
    Node node{layout};
    for (int cell = 0; cell < kTileCount; ++cell) {
        const int tile = layout.tileOn[cell];
        const Cell c = cellAt(cell);
        node.rowLine[c.row] += rowCode(tile, c.row) * codeWeight(c.column);
        node.columnLine[c.column] += columnCode(tile, c.column) * codeWeight(c.row);
        node.key ^= e.keys[cell][tile];
        if (tile != kGapTile)
            node.estimate += cellDistance(cell, tile - 1);
    }
    for (int i = 0; i < kColumns; ++i)
        node.estimate += e.conflicts[node.rowLine[i]] + e.conflicts[node.columnLine[i]];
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

Step stepFrom(const Node &node, int parent, int cell)
{
    const Estimate &e = estimate();
    const int tile = node.layout.tileOn[cell];
    const int gap = node.layout.gap;
    const Cell from = cellAt(cell);
    const Cell to = cellAt(gap);
    int change = cellDistance(gap, tile - 1) - cellDistance(cell, tile - 1);
    // A slide along a row keeps the row's order, and so its conflicts, but takes the tile from one
    // column to another; a slide along a column the other way round.
    if (from.row == to.row) {
        const int left = node.columnLine[from.column] - columnCode(tile, from.column) * codeWeight(from.row);
        const int entered = node.columnLine[to.column] + columnCode(tile, to.column) * codeWeight(to.row);
        change += e.conflicts[left] + e.conflicts[entered] - e.conflicts[node.columnLine[from.column]]
                - e.conflicts[node.columnLine[to.column]];
    } else {
        const int left = node.rowLine[from.row] - rowCode(tile, from.row) * codeWeight(from.column);
        const int entered = node.rowLine[to.row] + rowCode(tile, to.row) * codeWeight(to.column);
        change += e.conflicts[left] + e.conflicts[entered] - e.conflicts[node.rowLine[from.row]]
                - e.conflicts[node.rowLine[to.row]];
    }
    const std::uint64_t key
            = node.key ^ e.keys[cell][tile] ^ e.keys[gap][kGapTile] ^ e.keys[gap][tile] ^ e.keys[cell][kGapTile];
    return {parent, cell, node.estimate + change, key};
}

Node apply(const Node &node, const Step &step)
{
    Node next = node;
    const int tile = node.layout.tileOn[step.cell];
    const Cell from = cellAt(step.cell);
    const Cell to = cellAt(node.layout.gap);
    next.rowLine[from.row] -= rowCode(tile, from.row) * codeWeight(from.column);
    next.rowLine[to.row] += rowCode(tile, to.row) * codeWeight(to.column);
    next.columnLine[from.column] -= columnCode(tile, from.column) * codeWeight(from.row);
    next.columnLine[to.column] += columnCode(tile, to.column) * codeWeight(to.row);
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
    explicit SeenLayouts(std::size_t most) : m_slots(std::bit_ceil(2 * most)), m_mask(m_slots.size() - 1) {}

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

std::optional<std::vector<int>> planByBeamSearch(const Layout &start, int width, int maxMoves)
{
    SeenLayouts seen(static_cast<std::size_t>(width) * maxMoves + 1);
    std::vector<Node> nodes{rootNode(start)};
    seen.insert(nodes[0].key);
    // For each depth, each node's parent and the cell its gap came to: the way back from home.
    std::vector<std::vector<Step>> trail;
    std::vector<Step> steps;
    for (int depth = 0; depth <= maxMoves; ++depth) {
        const auto home = std::find_if(nodes.begin(), nodes.end(), [](const Node &n) { return n.layout.isRestored(); });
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
            for (int cell : neighbours()[nodes[i].layout.gap])
                if (cell >= 0)
                    steps.push_back(stepFrom(nodes[i], i, cell));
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
