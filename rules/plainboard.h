// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board held in memory, for tests, benchmarks and tools: the same rules run on it as on the window.
#pragma once

#include "cells.h"
#include "tile.h"

#include <vector>

class PlainBoard : public TileBoard
{
public:
    explicit PlainBoard(Grid grid = Grid::classic()); // every tile at its home cell

    Grid grid() const override { return m_grid; }
    Tile &tile(int number) override;
    const Tile &tile(int number) const override;

private:
    class PlainTile : public Tile
    {
    public:
        explicit PlainTile(float side)
            : m_side(side)
        { }
        float Left() const override { return m_left; }
        float Top() const override { return m_top; }
        float Width() const override { return m_side; }
        float Height() const override { return m_side; }
        void setLeft(float twips) override { m_left = twips; }
        void setTop(float twips) override { m_top = twips; }

    private:
        float m_side;
        float m_left = 0;
        float m_top = 0;
    };

    Grid m_grid;
    std::vector<PlainTile> m_tiles;
};
