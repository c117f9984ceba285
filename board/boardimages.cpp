// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardimages.h"

#include "builtinpictures.h"

#include <QGuiApplication>
#include <QPalette>

QPixmap tileImage(BoardPicture picture, int number, qreal dpr)
{
    return builtinPixmap(tileAsset(picture, number), dpr);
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
