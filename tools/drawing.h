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

// A picture of the given size in logical pixels, drawn at scale times that many pixels: its parts
// are painted in order by one antialiased painter, in logical coordinates, so that a 2x picture
// shows finer detail of the very same drawing rather than bigger pixels.
QImage paintedPicture(QSize size, qreal scale, std::initializer_list<void (*)(QPainter &)> parts);

// The scales the pictures the game shows are drawn at: a screen between them gets the next one up,
// scaled down smoothly (see builtinpictures.h).
inline constexpr int kPictureScales[] = {1, 2};

// Picture A, an alpine lake (340 x 340), and picture B, under the sea (340 x 339).
QImage drawPictureA(qreal scale = 1);
QImage drawPictureB(qreal scale = 1);

// The gap tile's gold star on a night-blue ground.
QImage drawEmblem(qreal scale = 1);
// The counter window's background, a dim starry gradient.
QImage drawCounterBackground(qreal scale = 1);

// The sixteen colours of the classic 4-bit palette.
extern const QList<QRgb> kSixteenColours;
// The game's icon at any size, for the desktop and for its windows alike: a 3 x 3 board of coloured
// tiles on a rounded navy ground, with the emblem's gold star where the gap tile stands. It is
// drawn in the sixteen colours alone, and unsmoothed below 48 pixels, so that the 32 x 32 program
// icon, which may have no others, is this very drawing.
QImage drawIcon(int size);

// A star of points arms between the radii outer and inner, turned by turn radians.
void drawStar(QPainter &p, QPointF centre, qreal outer, qreal inner, int points, QColor colour, qreal turn = 0);
