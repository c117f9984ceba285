// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "words.h"

Form1::Form1(Companions &companions, RandomSource &random, QWidget *parent)
    : BoardWindow(
            Grid::classic(), [](int number, qreal dpr) { return tileImage(BoardPicture::A, number, dpr); }, companions,
            random, parent)
{
    setObjectName(QStringLiteral("Form1"));
}

namespace {

// Tiles cut from the player's square for grid, brought to the grid's side once for all its tiles.
TileImages ownTiles(Grid grid, const QImage &square)
{
    return [grid, cut = squareFor(grid, square)](int number, qreal dpr) {
        return ownTileImage(grid, cut, number, dpr);
    };
}

} // namespace

Form1::Form1(Companions &companions, RandomSource &random, const OwnPicture &picture, QWidget *parent)
    : BoardWindow(picture.grid, ownTiles(picture.grid, picture.square), companions, random, parent)
{
    setObjectName(QStringLiteral("Form1"));
    setAccessibleName(Spoken::ownBoard(picture.name));
    offerSizes(gridsFor(picture.shorterSide), [square = picture.square](Grid grid) { return ownTiles(grid, square); });
}
