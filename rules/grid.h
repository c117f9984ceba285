// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board's grid, chosen when a game starts and handed down: its columns, and every count, cell and
// side that follows from them.
#pragma once

#include "geometry.h"

#include <array>
#include <optional>

// A cell of the grid, counted from 0 at the top left.
struct Cell
{
    int column;
    int row;

    friend constexpr bool operator==(Cell, Cell) = default;
};

class Grid
{
public:
    static constexpr int kFewestColumns = 3;
    static constexpr int kMostColumns = 8;
    static constexpr int kMostTiles = kMostColumns * kMostColumns;
    // The fewest pixels a side of a tile cut from a player's picture may take from it: fewer, and a
    // tile shows little but a blur.
    static constexpr int kLeastTilePixels = 5;

    // The 5 x 5 grid of the two built-in boards.
    static constexpr Grid classic() { return Grid(kClassicColumns); }
    // A grid of columns a side; nothing for a size the game does not offer.
    static constexpr std::optional<Grid> ofColumns(int columns)
    {
        if (columns < kFewestColumns || columns > kMostColumns)
            return std::nullopt;
        return Grid(columns);
    }

    constexpr int columns() const { return m_columns; }
    constexpr int tileCount() const { return m_columns * m_columns; }
    // The last tile, whose home is the bottom-right cell: it shows the emblem (Picture25 at 5 x 5).
    constexpr int gapTile() const { return tileCount(); }

    // A cell's side is a whole number of pixels at 100 %, the classic grid's side shared out and
    // rounded down, so that every cell's place is a whole number of twips and of pixels.
    constexpr int cellPixels() const { return kClassicGridPixels / m_columns; }
    constexpr int cellSide() const { return cellPixels() * kTwipsPerPixel; }
    constexpr int side() const { return m_columns * cellSide(); }
    constexpr int sidePixels() const { return m_columns * cellPixels(); }
    // The same sides as the rules read positions, in single precision.
    constexpr float cellTwips() const { return static_cast<float>(cellSide()); }
    constexpr float sideTwips() const { return static_cast<float>(side()); }

    // The shortest side a player's picture may have for this grid.
    constexpr int leastPictureSide() const { return kLeastTilePixels * m_columns; }

    // Cells numbered from 0, left to right and top to bottom: tile n's home is cell n - 1.
    constexpr int index(Cell cell) const { return cell.row * m_columns + cell.column; }
    constexpr Cell cellAt(int index) const { return {index % m_columns, index / m_columns}; }
    constexpr Cell home(int tile) const { return cellAt(tile - 1); }
    constexpr bool contains(Cell cell) const
    {
        return cell.column >= 0 && cell.row >= 0 && cell.column < m_columns && cell.row < m_columns;
    }

    // Where a cell's corner lies, in twips from the grid's.
    constexpr float left(Cell cell) const { return static_cast<float>(cell.column) * cellTwips(); }
    constexpr float top(Cell cell) const { return static_cast<float>(cell.row) * cellTwips(); }
    // The cell a corner at (left, top) falls on.
    constexpr Cell cellUnder(float left, float top) const
    {
        return {static_cast<int>(left / cellTwips()), static_cast<int>(top / cellTwips())};
    }

    // The cells beside a cell, in the order left, right, up, down; -1 past the grid's edge.
    constexpr std::array<int, 4> beside(int index) const
    {
        const Cell c = cellAt(index);
        return {c.column > 0 ? index - 1 : -1, c.column < m_columns - 1 ? index + 1 : -1,
                c.row > 0 ? index - m_columns : -1, c.row < m_columns - 1 ? index + m_columns : -1};
    }
    // Steps from cell a to cell b along rows and columns.
    constexpr int distance(int a, int b) const
    {
        const Cell ca = cellAt(a);
        const Cell cb = cellAt(b);
        const int across = ca.column - cb.column;
        const int down = ca.row - cb.row;
        return (across < 0 ? -across : across) + (down < 0 ? -down : down);
    }

    friend constexpr bool operator==(Grid, Grid) = default;

private:
    explicit constexpr Grid(int columns)
        : m_columns(columns)
    { }

    int m_columns;
};
