// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The smaller drawings: how a picture is painted, the star they share, the gap tile's emblem, the counter's
// background and the icons.
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

// Paints pictures into images in memory. paintedPicture sizes the image by the scale and scales
// the painter to match, so parts draw in unscaled units; they run in order on one painter and
// inherit its pen and brush. The emblem and the counter's background pass through it as single
// parts, while drawIcon paints at its final size, to fit tiles to whole pixels and keep
// transparency.
QImage paintedPicture(QSize size, qreal scale, std::initializer_list<void (*)(QPainter &)> parts)
{
    // The pixels start uninitialised and have no alpha, so the first part must cover the whole
    // picture.
    QImage image(size * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1)
        p.scale(scale, scale);
    for (const auto part : parts)
        part(p);
    return image;
}

// Alternates outer and inner corners around the centre. Subtracting a quarter turn puts the first
// tip straight up; turn is in radians, clockwise. Leaves the pen off and the brush in colour,
// which callers rely on.
void drawStar(QPainter &p, QPointF centre, qreal outer, qreal inner, int points, QColor colour, qreal turn)
{
    QPolygonF star;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = turn + i * M_PI / points - M_PI / 2;
        star << centre + QPointF(std::cos(a), std::sin(a)) * r;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(star);
}

namespace {

void paintEmblem(QPainter &p)
{
    QRadialGradient back(QPointF(32, 32), 46);
    back.setColorAt(0, QColor(40, 60, 140));
    back.setColorAt(1, QColor(10, 15, 50));
    p.fillRect(p.window(), back);
    p.setPen(QPen(QColor(230, 190, 80), 2));
    p.setBrush(Qt::NoBrush);
    // The ring covers radii 26 to 28, so the star's tips at 25 stop just inside it.
    p.drawEllipse(QPointF(32.5, 32.5), 27, 27);
    drawStar(p, QPointF(32.5, 32.5), 25, 6, 4, QColor(250, 215, 100));
    // An eighth of a turn sets these four tips between the larger star's.
    drawStar(p, QPointF(32.5, 32.5), 17, 5, 4, QColor(210, 160, 50), M_PI / 4);
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPointF(32.5, 32.5), 4.5, 4.5);
}

void paintCounterBackground(QPainter &p)
{
    QLinearGradient back(0, 0, 200, 200);
    back.setColorAt(0, QColor(20, 20, 45));
    back.setColorAt(1, QColor(55, 15, 60));
    p.fillRect(p.window(), back);
    p.setPen(Qt::NoPen);
    for (int y = 4; y < 200; y += 8)
        for (int x = 4; x < 200; x += 8) {
            // Opacity varies from 10 to 34 in a repeatable pattern: the dot at (4, 4) gets 10 + 40
            // % 25 = 25.
            p.setBrush(QColor(255, 255, 255, 10 + (x * 7 + y * 3) % 25));
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);
        }
}

} // namespace

QImage drawEmblem(qreal scale) { return paintedPicture(QSize(kSlice, kSlice), scale, {paintEmblem}); }

QImage drawCounterBackground(qreal scale) { return paintedPicture(QSize(200, 200), scale, {paintCounterBackground}); }

// The colour table for 4-bit icons, whose indices are packed two to a byte: it must not exceed
// sixteen entries.
const QList<QRgb> kSixteenColours = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                     qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                                     qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                     qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Unsmoothed below 48 pixels: every pixel stays one of the sixteen colours, and lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, size >= 48);
    const int gap = std::max(1, size / 24);
    const int cell = (size - 4 * gap) / 3;
    // Whole-number division leaves spare pixels, which the margin shares out. Size 32 gives gap 1,
    // cell 9, margin 1; size 48 gives 2, 13 and 2.
    const int margin = (size - 3 * cell - 2 * gap) / 2;
    const qreal outline = size >= 32 ? size / 32.0 : 0;
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 10.0, size / 10.0);
    const QColor tiles[] = {QColor(255, 0, 0),   QColor(255, 255, 0), QColor(0, 255, 0),     QColor(0, 255, 255),
                            QColor(255, 0, 255), QColor(0, 0, 255),   QColor(255, 255, 255), QColor(192, 192, 192)};
    for (int i = 0; i < 9; ++i) {
        const QRectF box(margin + (i % 3) * (cell + gap), margin + (i / 3) * (cell + gap), cell, cell);
        // The ninth cell holds the star, and leaving here keeps the index within the eight tile
        // colours.
        if (i == 8) {
            drawStar(p, box.center(), cell * 0.5, cell * 0.22, 4, QColor(255, 255, 0));
            break;
        }
        p.setPen(outline > 0 ? QPen(Qt::black, outline) : Qt::NoPen);
        p.setBrush(tiles[i]);
        // A pen straddles the edge it follows, so the box shrinks by half the outline to keep the
        // line inside its cell.
        p.drawRect(outline > 0 ? box.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2) : box);
    }
    return image;
}
