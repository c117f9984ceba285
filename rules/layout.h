// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board copied into a small array for the length of one search: which tile stands on each cell.
#pragma once

#include "geometry.h"

#include <array>
#include <cstdint>

class TileBoard;

// Cells are numbered from 0 as in cells.h; a tile's home is cell number - 1.
struct Layout
{
    std::array<std::int8_t, kTileCount> tileOn{};
    int gap = kTileCount - 1; // the gap tile's cell

    static Layout of(const TileBoard &board);
    static Layout restored();

    // Slides the tile on cell into the gap, which takes its place; cell must lie beside the gap.
    void slide(int cell);
    // The cell where tile stands.
    int cellOf(int tile) const;
    bool isRestored() const;

    friend bool operator==(const Layout &, const Layout &) = default;
};

// Cells beside each cell, in the order left, right, up, down; -1 past the board's edge.
using Neighbours = std::array<std::array<int, 4>, kTileCount>;
const Neighbours &neighbours();

// Steps from cell a to cell b along rows and columns.
int cellDistance(int a, int b);
