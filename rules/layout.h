// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board copied into a small array for the length of one search: which tile stands on each cell.
#pragma once

#include "grid.h"

#include <array>
#include <cstdint>

class TileBoard;

// Cells are numbered from 0 as the grid numbers them; a tile's home is cell number - 1. Room for
// the largest grid, of which a smaller one uses the first cells.
struct Layout
{
    Grid grid = Grid::classic();
    std::array<std::int8_t, Grid::kMostTiles> tileOn{};
    int gap = 0; // the gap tile's cell

    static Layout of(const TileBoard &board);
    static Layout restored(Grid grid);

    // Slides the tile on cell into the gap, which takes its place; cell must lie beside the gap.
    void slide(int cell);
    // The cell where tile stands.
    int cellOf(int tile) const;
    bool isRestored() const;

    friend bool operator==(const Layout &, const Layout &) = default;
};
