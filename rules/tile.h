// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The narrow view of a board that the rules work through: tiles by number, each with a position and
// size in twips, on the board's grid.
#pragma once

#include "grid.h"

class Tile
{
public:
    virtual ~Tile() = default;
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void setLeft(float twips) = 0;
    virtual void setTop(float twips) = 0;
};

class TileBoard
{
public:
    virtual ~TileBoard() = default;
    virtual Grid grid() const = 0;
    // number runs from 1 to grid().tileCount(); the last, grid().gapTile(), is the gap tile.
    virtual Tile &tile(int number) = 0;
    virtual const Tile &tile(int number) const = 0;
};

// Trades the cells of two tiles, the one kind of change a board ever sees.
void exchangeTiles(Tile &a, Tile &b);
