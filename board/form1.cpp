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

Form1::Form1(Companions &companions, RandomSource &random, const OwnPicture &picture, QWidget *parent)
    : BoardWindow(
            picture.grid,
            [grid = picture.grid, square = picture.square](int number, qreal dpr) {
                return ownTileImage(grid, square, number, dpr);
            },
            companions, random, parent)
{
    setObjectName(QStringLiteral("Form1"));
    setAccessibleName(Spoken::ownBoard(picture.name));
}
