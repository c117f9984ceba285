// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each tile shows: its slice of the board's picture (the emblem on the gap tile) and its background colour.
#pragma once

#include "boardpictures.h"
#include "grid.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>
#include <vector>

// The tile's image for a screen of device pixel ratio dpr, shown from the game's own memory.
QPixmap tileImage(BoardPicture picture, int number, qreal dpr);

// What a board's tiles show, tile by tile, at a screen's device pixel ratio.
using TileImages = std::function<QPixmap(int number, qreal dpr)>;

// The side, in device pixels at ratio dpr, of the square a player's own picture is brought to: the
// board's grid, so that its tiles show it whole and meet without a seam.
int ownPictureSide(Grid grid, qreal dpr);

// A player's own picture as a board shows it: its square, as the reference window shows it
// (ownPictureSide pixels of the classic grid a side, at the screen's ratio), the file's name, which a
// screen reader says, the grid it is first cut by, and the shorter side of the picture it came from,
// which says the grids it is large enough for.
struct OwnPicture
{
    QImage square;
    QString name;
    Grid grid = Grid::classic();
    int shorterSide = 0;
};

// The grids a picture of shorterSide pixels can be cut by, fewest columns first.
std::vector<Grid> gridsFor(int shorterSide);

// The square brought to grid's side: it is made for the classic grid, a few pixels larger than
// another's.
QImage squareFor(Grid grid, const QImage &square);

// The player's square with its see-through parts over the game's one backdrop: opaque, so that tiles
// and reference window show the same pixels whatever lies behind each.
QImage overBackdrop(const QImage &square);

// Tile number's part of the player's square, cut by the grid's cells as the built-in pictures are, at
// the square's own ratio; the gap tile shows the emblem at ratio dpr, as on the built-in boards.
QPixmap ownTileImage(Grid grid, const QImage &square, int number, qreal dpr);

// The emblem that marks the gap tile, for a cell of grid at ratio dpr: the built-in board's own on
// the classic grid, and drawn to the cell on every other.
QPixmap emblemImage(Grid grid, qreal dpr);

// The tile's own colour, seen only where its image leaves the box uncovered.
QColor tileBackground(int number);
