// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "upright.h"

#include <QTransform>

QImage upright(const QImage &picture, int orientation)
{
    // Where a stored pixel (x, y) goes, the result moved back to the origin: the eight ways a square
    // can be turned and mirrored, numbered as Exif numbers them.
    switch (orientation) {
    case 2: return picture.mirrored(true, false);
    case 3: return picture.mirrored(true, true);
    case 4: return picture.mirrored(false, true);
    case 5: return picture.transformed(QTransform(0, 1, 1, 0, 0, 0));   // (y, x)
    case 6: return picture.transformed(QTransform(0, 1, -1, 0, 0, 0));  // turned a quarter clockwise
    case 7: return picture.transformed(QTransform(0, -1, -1, 0, 0, 0)); // (-y, -x)
    case 8: return picture.transformed(QTransform(0, -1, 1, 0, 0, 0));  // a quarter anticlockwise
    default: return picture;
    }
}
