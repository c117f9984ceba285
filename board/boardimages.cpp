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

int ownPictureSide(qreal dpr) { return int(std::ceil(pixelsFromTwips(kGridTwips) * dpr - 0.001)); }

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

QPixmap ownTileImage(const QImage &square, int number, qreal dpr)
{
    if (number == kGapTile)
        return tileImage(BoardPicture::A, kGapTile, dpr);
    // A cell's corner in the square's own pixels (it was made for the screen the menu stood on), and
    // one pixel more than the cell, so that at a fractional ratio no tile stops short of its box; a
    // tile's box cuts off what lies beyond it.
    const Cell home = homeCell(number);
    const double cell = square.width() / double(kColumns);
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
