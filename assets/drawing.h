// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawings makeassets turns into the game's built-in pictures and icons.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>

#include <initializer_list>

class QPainter;

// The width and height of a tile's slice of a picture, and of the emblem.
inline constexpr int kSlice = 68;

// A picture of the given size, its parts drawn in order by one antialiased painter.
QImage paintedPicture(QSize size, std::initializer_list<void (*)(QPainter &)> parts);

// Picture A, an alpine lake (340 x 340), and picture B, under the sea (340 x 339).
QImage drawPictureA();
QImage drawPictureB();

// The gap tile's gold star on a night-blue ground.
QImage drawEmblem();
// The counter window's background, a dim starry gradient.
QImage drawCounterBackground();

// The sixteen colours of the classic 4-bit palette; the small icon uses only these.
extern const QList<QRgb> kSixteenColours;
// A 3 x 3 board of coloured tiles with the emblem's gold star where the gap tile stands.
QImage drawIcon(int size, bool smooth);
// The desktop icon, the same 3 x 3 board laid out for its size.
QImage drawDesktopIcon(int size);

// A star of points arms between the radii outer and inner, turned by turn radians.
void drawStar(QPainter &p, QPointF centre, qreal outer, qreal inner, int points, QColor colour, qreal turn = 0);
