// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture A, an alpine lake: the sky over the mountains, the lake and its shore, the meadow in front.
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <tuple>

namespace {

// The point given is near the top of the cloud, not its middle. At scale 1 the shape reaches from
// 23 left to 25 right of it, and from 5 above to 16 below.
void drawCloud(QPainter &p, QPointF at, qreal scale)
{
    p.setPen(Qt::NoPen);
    // Slightly transparent, so a little sky shows through, and less of it where the puffs overlap.
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(at + QPointF(0, 4) * scale, 16 * scale, 9 * scale);
    p.drawEllipse(at + QPointF(-12, 8) * scale, 11 * scale, 7 * scale);
    p.drawEllipse(at + QPointF(13, 8) * scale, 12 * scale, 7 * scale);
    // The opaque grey base comes last, to lie over the lower edges of the puffs.
    p.setBrush(QColor(225, 230, 245));
    p.drawEllipse(at + QPointF(2, 12) * scale, 22 * scale, 4 * scale);
}

// Two curves meet at the given point, the bird's body. For size 6 the wing tips lie 6 to each side
// and 2 higher, and the control points 3 to each side and 4 higher.
void drawBird(QPainter &p, QPointF at, qreal size)
{
    p.setPen(QPen(QColor(40, 40, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Without this the open path would be filled with whatever brush the caller used last.
    p.setBrush(Qt::NoBrush);
    QPainterPath path(at + QPointF(-size, -size / 3));
    path.quadTo(at + QPointF(-size / 2, -size / 1.5), at);
    path.quadTo(at + QPointF(size / 2, -size / 1.5), at + QPointF(size, -size / 3));
    p.drawPath(path);
}

void drawBalloon(QPainter &p, QPointF centre, qreal r)
{
    const QColor stripes[] = {QColor(220, 40, 50), QColor(255, 210, 40), QColor(40, 120, 220), QColor(255, 255, 255)};
    p.setPen(Qt::NoPen);
    QPainterPath envelope;
    envelope.addEllipse(centre, r, r * 1.15);
    // The clip cuts the straight stripes to the round envelope. It has to be dropped again before
    // the ropes and basket are drawn, as they hang below the envelope and would vanish.
    p.save();
    p.setClipPath(envelope);
    for (int i = 0; i < 8; ++i) {
        p.setBrush(stripes[i % 4]);
        // Eight strips of r / 4 span the full width of 2r, so each of the four colours appears
        // twice. The extra 0.5 makes neighbours overlap, so that no seam shows between their
        // smoothed edges.
        p.drawRect(QRectF(centre.x() - r + i * r / 4, centre.y() - r * 1.2, r / 4 + 0.5, r * 2.4));
    }
    p.restore();
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.drawLine(centre + QPointF(-r * 0.6, r * 0.95), centre + QPointF(-r * 0.25, r * 1.6));
    p.drawLine(centre + QPointF(r * 0.6, r * 0.95), centre + QPointF(r * 0.25, r * 1.6));
    p.setBrush(QColor(150, 95, 45));
    p.drawRect(QRectF(centre.x() - r * 0.28, centre.y() + r * 1.6, r * 0.56, r * 0.4));
}

// The base is the foot of the trunk and h the whole height. For h = 100 the three tiers reach from
// 100 down to 52, 78 to 32 and 56 to 12 above the foot, with half widths of 18, 25 and 32. Each
// overlaps the one before, and the lowest covers the top of the trunk, which is 15 high.
void drawPine(QPainter &p, QPointF base, qreal h, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 50, 30));
    p.drawRect(QRectF(base.x() - h * 0.05, base.y() - h * 0.15, h * 0.1, h * 0.15));
    p.setBrush(colour);
    for (int tier = 0; tier < 3; ++tier) {
        const qreal top = base.y() - h + tier * h * 0.22;
        const qreal bottom = base.y() - h * 0.12 - (2 - tier) * h * 0.2;
        const qreal half = h * (0.18 + tier * 0.07);
        p.drawPolygon(QPolygonF(
                {QPointF(base.x(), top), QPointF(base.x() - half, bottom), QPointF(base.x() + half, bottom)}));
    }
}

// The point given is the centre of the bloom, with the stem running 3r down from it. The stem is
// drawn first and the yellow heart last, so that each join is covered.
void drawFlower(QPainter &p, QPointF at, QColor petals, qreal r)
{
    p.setPen(QPen(QColor(40, 110, 40), 1));
    p.drawLine(at, at + QPointF(0, r * 3));
    p.setPen(Qt::NoPen);
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        const qreal a = i * 2 * M_PI / 5;
        p.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * r, r * 0.7, r * 0.7);
    }
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(at, r * 0.6, r * 0.6);
}

// The sky: a gradient to the evening haze, the sun with its rays, a balloon, clouds and birds.
void drawSky(QPainter &p)
{
    // Below 170 the gradient simply goes on in its last colour. The parts drawn later cover that
    // area.
    QLinearGradient sky(0, 0, 0, 170);
    sky.setColorAt(0, QColor(30, 80, 170));
    sky.setColorAt(0.6, QColor(110, 170, 230));
    sky.setColorAt(1, QColor(255, 205, 160));
    p.fillRect(p.window(), sky);

    // Sun with rays, top right.
    QRadialGradient sun(QPointF(282, 52), 34);
    // The gradient's radius is 34 but the disc's only 26, so the rim stops about three quarters of
    // the way along and never reaches the full orange.
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(0.6, QColor(255, 200, 40));
    sun.setColorAt(1, QColor(255, 140, 0));
    p.setPen(QPen(QColor(255, 215, 80), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, turned slightly so that none is exactly level or upright.
        // They start 32 from the centre, which leaves a gap around the disc.
        const qreal a = i * M_PI / 6 + 0.13;
        p.drawLine(QPointF(282, 52) + QPointF(std::cos(a), std::sin(a)) * 32,
                   QPointF(282, 52) + QPointF(std::cos(a), std::sin(a)) * 46);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(282, 52), 26, 26);

    drawBalloon(p, QPointF(34, 30), 17);
    drawCloud(p, QPointF(108, 24), 1.1);
    drawCloud(p, QPointF(196, 52), 0.8);
    drawCloud(p, QPointF(70, 98), 0.7);
    // The first entry names the type, a tuple of doubles, and the entries in plain braces are
    // converted to it.
    for (auto [x, y, s] : {std::tuple{150.0, 30.0, 6.0}, {163, 40, 4.5}, {140, 44, 5}, {230, 18, 4}, {245, 100, 5}})
        drawBird(p, QPointF(x, y), s);
}

void drawMountains(QPainter &p)
{
    // Far mountains, then near ones with snow.
    p.setBrush(QColor(120, 110, 165));
    // The far range ends at 170, behind the near one, which is painted over it and reaches down to
    // 200.
    p.drawPolygon(QPolygonF({QPointF(0, 170), QPointF(0, 120), QPointF(40, 95), QPointF(85, 130), QPointF(150, 78),
                             QPointF(215, 126), QPointF(265, 96), QPointF(340, 140), QPointF(340, 170)}));
    const QPolygonF near({QPointF(0, 200), QPointF(0, 150), QPointF(55, 110), QPointF(110, 158), QPointF(175, 104),
                          QPointF(240, 160), QPointF(300, 120), QPointF(340, 150), QPointF(340, 200)});
    QLinearGradient rock(0, 100, 0, 200);
    rock.setColorAt(0, QColor(95, 90, 110));
    rock.setColorAt(1, QColor(60, 75, 70));
    p.setBrush(rock);
    p.drawPolygon(near);
    p.setBrush(QColor(250, 250, 255));
    // Each snow cap starts at the very point of its peak, here (55, 110), so moving a peak means
    // moving its cap too.
    p.drawPolygon(QPolygonF({QPointF(55, 110), QPointF(40, 122), QPointF(50, 120), QPointF(58, 128), QPointF(66, 119),
                             QPointF(73, 125)}));
    p.drawPolygon(QPolygonF({QPointF(175, 104), QPointF(155, 122), QPointF(166, 119), QPointF(176, 128),
                             QPointF(185, 118), QPointF(197, 124)}));
    p.drawPolygon(
            QPolygonF({QPointF(300, 120), QPointF(286, 131), QPointF(297, 129), QPointF(305, 134), QPointF(315, 128)}));
    // This cap belongs to the far peak at (150, 78). It can be painted after the near range
    // because that ridge is only about 125 high at this x, well below the snow.
    p.drawPolygon(QPolygonF({QPointF(150, 78), QPointF(138, 88), QPointF(150, 86), QPointF(162, 89)}));
}

// The lake, the sun on the water, and the forest along the far shore.
void drawLake(QPainter &p)
{
    QLinearGradient water(0, 195, 0, 262);
    water.setColorAt(0, QColor(60, 130, 190));
    water.setColorAt(1, QColor(20, 70, 130));
    p.setBrush(water);
    // Starts above the foot of the near mountains at 200 and ends below the meadow's edge, so that
    // no gap opens at either shore.
    p.drawRect(QRectF(0, 192, 340, 72));
    p.setPen(QPen(QColor(200, 230, 255, 150), 1.2));
    for (int i = 0; i < 14; ++i) {
        // The remainders scatter the ripples without random numbers. For i = 3, y is 200 + 111 %
        // 58 = 253, x is 213 and the line is 23 long.
        const qreal y = 200 + (i * 37) % 58;
        const qreal x = (i * 71) % 320;
        p.drawLine(QPointF(x, y), QPointF(x + 14 + i % 5 * 3, y));
    }
    // Sun's reflection.
    p.setPen(QPen(QColor(255, 220, 120, 200), 2));
    // Lines alternately 20 and 12 wide, all centred on x = 282, straight below the sun.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(272 + i % 2 * 4, 204 + i * 11), QPointF(292 - i % 2 * 4, 204 + i * 11));

    // Forest along the far shore.
    for (int i = 0; i < 22; ++i) {
        const qreal x = 4 + i * 16 + (i % 3) * 2;
        // Leaves a clearing where the sun is reflected: trees 15 to 18, at x = 244 to 292, are
        // left out.
        if (x > 236 && x < 300)
            continue;
        // The height term is either 0 or 7, so even trees are 26 high and lighter, odd ones 33
        // high and darker.
        drawPine(p, QPointF(x, 198), 26 + (i * 7) % 14, i % 2 ? QColor(25, 90, 50) : QColor(35, 110, 60));
    }
}

void drawBoatAndSwan(QPainter &p)
{
    // Sailing boat.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(98, 238), QPointF(142, 238), QPointF(134, 247), QPointF(106, 247)}));
    p.setBrush(QColor(250, 250, 245));
    p.drawPolygon(QPolygonF({QPointF(120, 200), QPointF(120, 235), QPointF(100, 235)}));
    p.setBrush(QColor(255, 200, 60));
    p.drawPolygon(QPolygonF({QPointF(123, 206), QPointF(123, 235), QPointF(140, 235)}));
    p.setPen(QPen(QColor(70, 50, 30), 1.5));
    // The mast fills the gap between the sails, which end at 120 and 123, and is drawn last to
    // cover their inner edges.
    p.drawLine(QPointF(121.5, 198), QPointF(121.5, 239));
    // Swan near the right shore.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(205, 232), 9, 5);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(199, 230), QPointF(197, 220));
    p.setPen(QPen(QColor(255, 140, 0), 2));
    // A point takes the width of its pen, so this makes a dot 2 wide for the beak.
    p.drawPoint(QPointF(195, 220));
}

void drawMeadowAndPath(QPainter &p)
{
    // Meadow.
    p.setPen(Qt::NoPen);
    QPainterPath meadow(QPointF(0, 262));
    meadow.cubicTo(QPointF(90, 250), QPointF(200, 270), QPointF(340, 255));
    meadow.lineTo(340, 340);
    // Filling closes the outline by itself, back up the left edge to (0, 262).
    meadow.lineTo(0, 340);
    QLinearGradient grass(0, 250, 0, 340);
    grass.setColorAt(0, QColor(110, 190, 70));
    grass.setColorAt(1, QColor(50, 130, 40));
    p.setBrush(grass);
    p.drawPath(meadow);

    // Path winding down to the shore.
    QPainterPath path(QPointF(150, 340));
    path.cubicTo(QPointF(120, 310), QPointF(230, 300), QPointF(200, 262));
    p.setPen(QPen(QColor(225, 200, 150), 11, Qt::SolidLine, Qt::RoundCap));
    // Otherwise the grass brush would also fill the area between the curve and the straight line
    // joining its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawCabin(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 70, 40));
    p.drawRect(QRectF(244, 250, 52, 36));
    p.setBrush(QColor(90, 30, 30));
    // The roof overhangs the walls by 8 on each side and overlaps their top by 2.
    p.drawPolygon(QPolygonF({QPointF(236, 252), QPointF(270, 224), QPointF(304, 252)}));
    p.setBrush(QColor(255, 230, 130));
    p.drawRect(QRectF(252, 258, 12, 11));
    p.setBrush(QColor(90, 50, 25));
    p.drawRect(QRectF(274, 262, 12, 24));
    p.setBrush(QColor(120, 120, 120));
    // Drawn after the roof. Its foot at 244 lies below the roof's slope all along its width, so
    // the chimney seems to rise out of it.
    p.drawRect(QRectF(284, 228, 7, 16));
}

void drawTreeAndFence(QPainter &p)
{
    // Round tree on the left, and a fence.
    p.setBrush(QColor(100, 60, 30));
    p.drawRect(QRectF(42, 270, 8, 36));
    p.setBrush(QColor(40, 140, 50));
    // The crown reaches down to 280, over the top 10 of the trunk, so it must follow it.
    p.drawEllipse(QPointF(46, 258), 24, 22);
    p.setBrush(QColor(220, 40, 40));
    for (auto [x, y] : {std::pair{36.0, 250.0}, {54, 246}, {48, 266}, {32, 264}, {60, 260}})
        p.drawEllipse(QPointF(x, y), 2.6, 2.6);
    p.setPen(QPen(QColor(240, 235, 220), 2.2));
    for (int i = 0; i < 7; ++i)
        p.drawLine(QPointF(282 + i * 9, 300), QPointF(282 + i * 9, 324));
    // Both rails run on to the picture's right edge, past the last post at 336.
    p.drawLine(QPointF(278, 306), QPointF(340, 306));
    p.drawLine(QPointF(278, 318), QPointF(340, 318));
}

// Drawn after the cabin, tree and fence, so flowers may stand in front of them. The fixed seed
// gives the same sequence of numbers on each run, and an extra draw anywhere in the loop shifts
// all the flowers after it.
void drawMeadowLife(QPainter &p)
{
    // Flowers scattered over the meadow.
    QRandomGenerator random(7);
    const QColor petals[] = {QColor(255, 90, 140), QColor(250, 250, 255), QColor(150, 90, 230), QColor(255, 160, 40)};
    for (int i = 0; i < 34; ++i) {
        const QPointF at(8 + random.bounded(320), 282 + random.bounded(50));
        // The radius is 2.4 or 3.4, as bounded(2) gives 0 or 1. The lowest blooms, at 331, may
        // have stems that run off the bottom of the picture.
        drawFlower(p, at, petals[i % 4], 2.4 + random.bounded(2));
    }
    // A rock and a butterfly.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 140, 150));
    p.drawEllipse(QPointF(100, 318), 16, 9);
    p.setBrush(QColor(255, 120, 0));
    p.drawEllipse(QPointF(206, 318), 5, 3.5);
    p.drawEllipse(QPointF(214, 318), 5, 3.5);
    p.setBrush(Qt::black);
    // Centred on x = 210, where the two wings overlap, so the body hides the join.
    p.drawRect(QRectF(209.3, 314, 1.4, 8));
}

} // namespace

// The order runs from back to front, and each part relies on it: the lake covers the foot of the
// mountains, the meadow the lower edge of the lake, and the cabin stands on the grass. All parts
// use fixed coordinates in a 340 x 340 picture; the scale changes only how many pixels they are
// drawn with.
QImage drawPictureA(qreal scale)
{
    // A drawing reads as the list of its parts, one a line.
    // clang-format off
    return paintedPicture(QSize(340, 340), scale, {
        drawSky,
        drawMountains,
        drawLake,
        drawBoatAndSwan,
        drawMeadowAndPath,
        drawCabin,
        drawTreeAndFence,
        drawMeadowLife,
    });
    // clang-format on
}
