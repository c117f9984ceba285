// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardimages.h"

#include "builtinpictures.h"
#include "cells.h"
#include "look.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

QPixmap tileImage(BoardPicture picture, int number, qreal dpr)
{
    return builtinPixmap(tileAsset(picture, number), dpr);
}

QPixmap emblemImage(Grid grid, qreal dpr)
{
    if (grid == Grid::classic())
        return tileImage(BoardPicture::A, grid.gapTile(), dpr);
    // The built-in emblem overhangs its 65-pixel cell by 3 pixels, which the tile's box cuts off; so
    // does the drawn one, in proportion, averaged down from the emblem's largest drawing, which is
    // larger than any cell up to 200 %.
    const QImage drawn = builtinImage(kLargestEmblem);
    const int side = int(std::ceil(drawn.width() / double(kLargestEmblemScale) * grid.cellPixels()
                                   / Grid::classic().cellPixels() * dpr));
    QImage emblem = drawn.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    emblem.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(emblem);
}

int ownPictureSide(Grid grid, qreal dpr)
{
    const qreal exact = grid.sidePixels() * dpr;
    const int side = int(std::ceil(exact - 0.001));
    // Where cells fall inside screen pixels, each tile's slice is cut a pixel wide, but the last
    // column's and row's meet the square's edge: a square of exactly the grid's side would leave
    // them a fraction of a pixel short of their boxes.
    const qreal cell = grid.cellPixels() * dpr;
    const bool cellsWhole = std::abs(cell - std::round(cell)) < 0.001;
    return side > exact + 0.001 || cellsWhole ? side : side + 1;
}

std::vector<Grid> gridsFor(int shorterSide)
{
    std::vector<Grid> grids;
    for (int columns = Grid::kFewestColumns; columns <= Grid::kMostColumns; ++columns)
        if (const Grid grid = *Grid::ofColumns(columns); grid.leastPictureSide() <= shorterSide)
            grids.push_back(grid);
    return grids;
}

QImage squareFor(Grid grid, const QImage &square)
{
    const qreal dpr = square.devicePixelRatio();
    if (grid == Grid::classic() || square.isNull())
        return square;
    // Averaged down by the pixel or few that the grid's side is short of the classic one.
    const int side = ownPictureSide(grid, dpr);
    QImage scaled = square.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    return scaled;
}

QImage overBackdrop(const QImage &square)
{
    if (!square.hasAlphaChannel())
        return square;
    QImage flat(square.size(), QImage::Format_RGB32);
    flat.setDevicePixelRatio(square.devicePixelRatio());
    flat.fill(Look::kSeeThroughBackdrop);
    QPainter painter(&flat);
    painter.drawImage(QPoint(), square);
    return flat;
}

QPixmap ownTileImage(Grid grid, const QImage &square, int number, qreal dpr)
{
    if (number == grid.gapTile())
        return emblemImage(grid, dpr);
    // A cell's corner in the square's own pixels (it was made for the screen the menu stood on), and
    // one pixel more than the cell, so that at a fractional ratio no tile stops short of its box; a
    // tile's box cuts off what lies beyond it.
    const Cell home = grid.home(number);
    const double cell = square.width() / double(grid.columns());
    const int left = int(std::lround(home.column * cell));
    const int top = int(std::lround(home.row * cell));
    const int side = int(std::ceil(cell)) + 1;
    QImage slice = square.copy(left, top, std::min(side, square.width() - left), std::min(side, square.height() - top));
    slice.setDevicePixelRatio(square.devicePixelRatio());
    return QPixmap::fromImage(slice);
}

QColor tileBackground(int number)
{
    switch (number) {
    case 2: return QColor(255, 0, 0);
    case 3: return QColor(255, 255, 0);
    case 6: return QColor(0, 255, 0);
    case 7: return QColor(0, 255, 255);
    case 8: return QColor(0, 0, 255);
    case 11: return QColor(255, 0, 255);
    case 12: return QColor(255, 128, 0);
    case 13: return QColor(0, 0, 0);
    default:
        // The desktop's colour for window interiors.
        return QGuiApplication::palette().color(QPalette::Base);
    }
}
