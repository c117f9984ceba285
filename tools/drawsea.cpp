// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture B, under the sea: the water and its surface, the creatures swimming in it, the sandy floor.
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <utility>

namespace {

// Paints a 340 by 339 scene in seven passes, which drawPictureB lists and paintedPicture runs in
// order on one painter, so later passes cover earlier ones. Pen and brush carry over from pass to
// pass: drawJellyfishAndFish, drawSeaFloor and drawTreasureAndShells set only a brush at first and
// need the pass before to have left Qt::NoPen, or their shapes gain outlines. Creatures and plants
// that recur have helpers taking a position, a size and colours. Only drawFish restores the
// painter; drawWeed and drawCoral leave their pens set.
void drawFish(QPainter &p, QPointF at, qreal len, QColor body, QColor fin, bool facingLeft, bool stripes = false)
{
    p.save();
    p.translate(at);
    // Mirrored after the translation, so the fish flips about its own centre and stays at its
    // place.
    if (facingLeft)
        p.scale(-1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(fin);
    // The fins go first: their inner corners lie inside the body's ellipse, which then hides the
    // joins.
    p.drawPolygon(
            QPolygonF({QPointF(-len * 0.4, 0), QPointF(-len * 0.75, -len * 0.28), QPointF(-len * 0.75, len * 0.28)}));
    p.drawPolygon(QPolygonF(
            {QPointF(-len * 0.05, -len * 0.22), QPointF(len * 0.15, -len * 0.42), QPointF(len * 0.2, -len * 0.18)}));
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), len * 0.5, len * 0.27);
    if (stripes) {
        p.setBrush(Qt::white);
        // Nothing clips the stripes, so their heights are fitted to the body: at 0.2 len from the
        // centre it reaches about 0.247 len, against the stripe's 0.25.
        p.drawRect(QRectF(len * 0.12, -len * 0.25, len * 0.08, len * 0.5));
        p.drawRect(QRectF(-len * 0.18, -len * 0.26, len * 0.08, len * 0.52));
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(len * 0.3, -len * 0.06), len * 0.07, len * 0.07);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(len * 0.32, -len * 0.06), len * 0.035, len * 0.035);
    p.restore();
}

// Grows an S-shaped stem upwards from base, y running downwards. It leans by sway a third of the
// way up, the other way at two thirds, and ends half a sway aside: base (14, 300), height 70 and
// sway 10 end at (19, 230). A negative sway mirrors it.
void drawWeed(QPainter &p, QPointF base, qreal h, QColor colour, qreal sway)
{
    QPainterPath weed(base);
    weed.cubicTo(base + QPointF(sway, -h / 3), base + QPointF(-sway, -h * 2 / 3), base + QPointF(sway / 2, -h));
    p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    // Without this, drawPath would close the open curve and fill it with the last brush.
    p.setBrush(Qt::NoBrush);
    p.drawPath(weed);
}

// Every length is a share of h, so a coral keeps its shape at any height. The two side twigs start
// within 0.03 h of their branches, a gap the thick pen covers.
void drawCoral(QPainter &p, QPointF base, qreal h, QColor colour)
{
    p.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base + QPointF(0, -h));
    p.drawLine(base + QPointF(0, -h * 0.4), base + QPointF(-h * 0.35, -h * 0.8));
    p.drawLine(base + QPointF(0, -h * 0.55), base + QPointF(h * 0.35, -h * 0.95));
    p.drawLine(base + QPointF(-h * 0.2, -h * 0.6), base + QPointF(-h * 0.45, -h * 0.6));
    p.drawLine(base + QPointF(h * 0.2, -h * 0.75), base + QPointF(h * 0.45, -h * 0.7));
}

// The water darkening with depth, sunbeams from the surface, and a boat seen from below.
void drawWaterAndSurface(QPainter &p)
{
    QLinearGradient water(0, 0, 0, 339);
    water.setColorAt(0, QColor(120, 220, 240));
    water.setColorAt(0.5, QColor(20, 120, 190));
    water.setColorAt(1, QColor(10, 40, 100));
    // The window is in device pixels and ignores the painter's scale: at scale 2 this fills more
    // than the picture and the excess is clipped. The gradient is fixed at 339 units, so the
    // colours fall alike at either scale.
    p.fillRect(p.window(), water);

    // Sunbeams from the surface.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 32));
    for (int i = 0; i < 5; ++i) {
        // Beams start 70 apart and widen from 22 to 40 without overlapping, which keeps each
        // equally faint. The last one's foot runs past the right edge and is cut off.
        const qreal x = 20 + i * 70;
        p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 22, 0), QPointF(x + 70, 300), QPointF(x + 30, 300)}));
    }
    // The surface, with a little boat seen from below.
    p.setBrush(QColor(200, 245, 255));
    QPainterPath waves(QPointF(0, 0));
    waves.lineTo(340, 0);
    waves.lineTo(340, 10);
    // Each step draws one crest and one trough, 20 wide, from right to left. The last, from x = 0,
    // ends at -20, so the slanting side that closes the path stays out of the picture.
    for (int x = 340; x >= 0; x -= 20)
        waves.quadTo(QPointF(x - 5, 15), QPointF(x - 10, 10)), waves.quadTo(QPointF(x - 15, 5), QPointF(x - 20, 10));
    waves.closeSubpath();
    p.drawPath(waves);
    p.setBrush(QColor(90, 50, 30));
    p.drawPolygon(QPolygonF({QPointF(210, 4), QPointF(262, 4), QPointF(252, 14), QPointF(220, 14)}));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(236, 14), QPointF(246, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 130));
    p.drawEllipse(QPointF(246, 62), 3, 4);
}

void drawJellyfishAndFish(QPainter &p)
{
    // Jellyfish, top left.
    p.setBrush(QColor(255, 130, 200, 220));
    // Angles are in sixteenths of a degree: half a turn from three o'clock gives the upper half.
    // Its flat edge lies at y = 43, where the tentacles begin.
    p.drawChord(QRectF(22, 26, 40, 34), 0, 180 * 16);
    p.setPen(QPen(QColor(255, 160, 220), 2));
    for (int i = 0; i < 5; ++i) {
        QPainterPath t(QPointF(27 + i * 7.5, 43));
        t.cubicTo(QPointF(22 + i * 7.5, 52), QPointF(32 + i * 7.5, 60), QPointF(26 + i * 7.5, 70));
        p.drawPath(t);
    }
    p.setPen(Qt::NoPen);

    // Fish in many colours, spread over the water.
    drawFish(p, QPointF(112, 44), 38, QColor(255, 120, 20), Qt::black, false, true);
    drawFish(p, QPointF(170, 95), 30, QColor(255, 220, 40), QColor(230, 160, 20), true);
    drawFish(p, QPointF(300, 110), 44, QColor(150, 70, 200), QColor(230, 120, 255), true);
    drawFish(p, QPointF(55, 130), 34, QColor(40, 200, 170), QColor(20, 120, 110), false);
    drawFish(p, QPointF(240, 170), 28, QColor(255, 80, 80), QColor(180, 30, 30), false);
    drawFish(p, QPointF(120, 190), 24, QColor(250, 250, 250), QColor(60, 160, 255), true);
    drawFish(p, QPointF(310, 30), 22, QColor(255, 200, 0), QColor(20, 60, 160), true);
    drawFish(p, QPointF(300, 238), 32, QColor(255, 150, 0), Qt::black, true, true);

    // A shoal of small silver fish.
    for (int i = 0; i < 9; ++i)
        drawFish(p, QPointF(150 + (i % 3) * 16, 140 + (i / 3) * 10 + (i % 2) * 3), 11, QColor(210, 220, 235),
                 QColor(150, 160, 180), false);
}

void drawOctopusAndSeahorse(QPainter &p)
{
    // Octopus, drifting between the jellyfish and the shoal.
    p.setBrush(QColor(230, 90, 60));
    // Arms before head, so that the head covers their roots. They start 4 apart and end 7 apart,
    // fanning out from 92–112 to 86–121.
    for (int i = 0; i < 6; ++i) {
        QPainterPath arm(QPointF(92 + i * 4, 100));
        arm.cubicTo(QPointF(84 + i * 6, 112), QPointF(96 + i * 5, 118), QPointF(86 + i * 7, 128));
        p.setPen(QPen(QColor(230, 90, 60), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arm);
    }
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(102, 90), 15, 13);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(96, 92), 3.5, 3.5);
    p.drawEllipse(QPointF(108, 92), 3.5, 3.5);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(96.5, 92.5), 1.6, 1.6);
    p.drawEllipse(QPointF(108.5, 92.5), 1.6, 1.6);

    // Seahorse on the right, curled tail and snout.
    p.setPen(QPen(QColor(255, 200, 40), 5, Qt::SolidLine, Qt::RoundCap));
    // The body is a stroke only; a brush would fill the bends of the curve.
    p.setBrush(Qt::NoBrush);
    QPainterPath seahorse(QPointF(300, 150));
    seahorse.cubicTo(QPointF(318, 160), QPointF(292, 178), QPointF(306, 192));
    seahorse.cubicTo(QPointF(314, 200), QPointF(300, 204), QPointF(302, 196));
    p.drawPath(seahorse);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QPointF(300, 148), 6, 5);
    p.drawRect(QRectF(284, 146, 12, 3.5));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(301, 146.5), 1.3, 1.3);
}

void drawPufferfishAndTurtle(QPainter &p)
{
    // Pufferfish on the left, all spines.
    p.setPen(QPen(QColor(200, 170, 60), 1.4));
    // Sixteen spines, 22.5 degrees apart, run from radius 12 to 17; the body drawn next hides
    // their inner ends. For i = 4 the spine goes from (28, 188) to (28, 193), straight down.
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        p.drawLine(QPointF(28, 176) + QPointF(std::cos(a), std::sin(a)) * 12,
                   QPointF(28, 176) + QPointF(std::cos(a), std::sin(a)) * 17);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 220, 120));
    p.drawEllipse(QPointF(28, 176), 13, 12);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(34, 172), 2, 2);

    // Turtle.
    p.setBrush(QColor(120, 170, 80));
    p.drawEllipse(QPointF(58, 226), 7, 5);
    p.drawEllipse(QPointF(84, 216), 6, 9);
    p.drawEllipse(QPointF(84, 240), 6, 9);
    p.drawEllipse(QPointF(112, 216), 4, 6);
    p.drawEllipse(QPointF(112, 236), 4, 6);
    p.setBrush(QColor(90, 120, 50));
    // The shell comes after the flippers to cover where they join it.
    p.drawEllipse(QPointF(96, 226), 21, 15);
    p.setPen(QPen(QColor(160, 190, 90), 1.4));
    p.drawLine(QPointF(85, 226), QPointF(107, 226));
    p.drawLine(QPointF(96, 213), QPointF(96, 239));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(55, 224), 1.4, 1.4);
}

void drawBubbles(QPainter &p)
{
    // A fixed seed, so the picture comes out the same on each run. One more or one fewer draw from
    // it moves the bubbles that follow.
    QRandomGenerator random(11);
    p.setPen(QPen(QColor(230, 250, 255, 200), 1.2));
    p.setBrush(QColor(255, 255, 255, 50));
    for (int i = 0; i < 26; ++i) {
        // The first ten form a rising column, x from 196 to 217 and y from 190 to 262 in steps of
        // 8; the other sixteen scatter over the water.
        const qreal x = i < 10 ? 196 + random.bounded(22) : random.bounded(330);
        const qreal y = i < 10 ? 190 + i * 8 : 30 + random.bounded(230);
        p.drawEllipse(QPointF(x, y), 1.5 + random.bounded(4), 1.5 + random.bounded(4));
    }
    p.setPen(Qt::NoPen);
}

// The sandy floor with its weeds, corals and starfish.
void drawSeaFloor(QPainter &p)
{
    // Sandy floor.
    QPainterPath sand(QPointF(0, 284));
    sand.cubicTo(QPointF(80, 270), QPointF(160, 296), QPointF(240, 280));
    sand.cubicTo(QPointF(290, 270), QPointF(320, 282), QPointF(340, 278));
    // Down the right side and along the bottom; filling closes the left side by itself.
    sand.lineTo(340, 339);
    sand.lineTo(0, 339);
    QLinearGradient sandColour(0, 270, 0, 339);
    sandColour.setColorAt(0, QColor(240, 215, 150));
    sandColour.setColorAt(1, QColor(200, 165, 100));
    p.setBrush(sandColour);
    p.drawPath(sand);

    // Weeds and corals stand at y = 296 or lower, below the sand's edge, and are drawn after it,
    // so their feet show rooted in the sand.
    drawWeed(p, QPointF(14, 300), 70, QColor(40, 150, 60), 10);
    drawWeed(p, QPointF(24, 305), 52, QColor(70, 180, 80), -8);
    drawWeed(p, QPointF(322, 296), 84, QColor(40, 150, 60), -12);
    drawWeed(p, QPointF(160, 300), 44, QColor(70, 180, 80), 7);
    drawCoral(p, QPointF(70, 306), 46, QColor(240, 80, 90));
    drawCoral(p, QPointF(228, 300), 40, QColor(255, 140, 180));
    // The stars come last because drawStar switches off the pen the corals leave set.
    drawStar(p, QPointF(128, 318), 14, 6, 5, QColor(255, 120, 40), 0.3);
    drawStar(p, QPointF(300, 322), 9, 4, 5, QColor(200, 60, 160));
}

void drawTreasureAndShells(QPainter &p)
{
    // Treasure chest.
    p.setBrush(QColor(120, 70, 30));
    p.drawRect(QRectF(172, 300, 36, 24));
    p.setBrush(QColor(150, 90, 40));
    // The lid's flat edge is the middle of its rectangle, y = 300, exactly the top of the box.
    p.drawChord(QRectF(172, 290, 36, 20), 0, 180 * 16);
    p.setBrush(QColor(255, 210, 60));
    p.drawRect(QRectF(187, 304, 6, 7));
    p.drawEllipse(QPointF(212, 326), 3, 2);
    p.drawEllipse(QPointF(218, 328), 3, 2);

    // Shell.
    p.setBrush(QColor(255, 225, 210));
    p.drawPie(QRectF(258, 306, 24, 24), 0, 180 * 16);
    p.setPen(QPen(QColor(210, 150, 140), 1));
    // Five ribs at 30 degree steps, leaving out the two along the flat edge. They are 11 long in a
    // shell of radius 12, and the sine is subtracted because y runs downwards: i = 3 ends at (270,
    // 307).
    for (int i = 1; i < 6; ++i) {
        const qreal a = i * M_PI / 6;
        p.drawLine(QPointF(270, 318), QPointF(270 + std::cos(a) * 11, 318 - std::sin(a) * 11));
    }
    p.setPen(Qt::NoPen);
    // Pebbles.
    p.setBrush(QColor(150, 140, 130));
    // The first pair spells out its type so that the bare braces after it can become pairs of
    // doubles too.
    for (auto [x, y] : {std::pair{40.0, 328.0}, {100, 334}, {150, 330}, {246, 334}, {330, 333}})
        p.drawEllipse(QPointF(x, y), 4, 2.5);
}

} // namespace

QImage drawPictureB(qreal scale)
{
    // A drawing reads as the list of its parts, one a line.
    // clang-format off
    return paintedPicture(QSize(340, 339), scale, {
        drawWaterAndSurface,
        drawJellyfishAndFish,
        drawOctopusAndSeahorse,
        drawPufferfishAndTurtle,
        drawBubbles,
        drawSeaFloor,
        drawTreasureAndShells,
    });
    // clang-format on
}
