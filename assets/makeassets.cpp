// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Trevalo's built-in pictures and writes every asset file: run by make-assets.sh, output committed.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSlice = 68;
// The hicolor theme sizes the desktop icon comes in; the list is CMake's, where the icons are installed.
constexpr int kDesktopIconSizes[] = {TREVALO_ICON_SIZES};

void fail(const QString &what)
{
    std::fprintf(stderr, "makeassets: %s\n", qPrintable(what));
    std::exit(1);
}

void writeJpeg(const QImage &image, const QString &path, int dpi = 96)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    copy.setDotsPerMeterX(dotsPerMeter);
    copy.setDotsPerMeterY(dotsPerMeter);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(true);
    writer.setOptimizedWrite(true);
    if (!writer.write(copy))
        fail(path + ": " + writer.errorString());
}

// ---- picture A: an alpine lake -------------------------------------------------------------

void drawCloud(QPainter &p, QPointF at, qreal scale)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(at + QPointF(0, 4) * scale, 16 * scale, 9 * scale);
    p.drawEllipse(at + QPointF(-12, 8) * scale, 11 * scale, 7 * scale);
    p.drawEllipse(at + QPointF(13, 8) * scale, 12 * scale, 7 * scale);
    p.setBrush(QColor(225, 230, 245));
    p.drawEllipse(at + QPointF(2, 12) * scale, 22 * scale, 4 * scale);
}

void drawBird(QPainter &p, QPointF at, qreal size)
{
    p.setPen(QPen(QColor(40, 40, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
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
    p.save();
    p.setClipPath(envelope);
    for (int i = 0; i < 8; ++i) {
        p.setBrush(stripes[i % 4]);
        p.drawRect(QRectF(centre.x() - r + i * r / 4, centre.y() - r * 1.2, r / 4 + 0.5, r * 2.4));
    }
    p.restore();
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.drawLine(centre + QPointF(-r * 0.6, r * 0.95), centre + QPointF(-r * 0.25, r * 1.6));
    p.drawLine(centre + QPointF(r * 0.6, r * 0.95), centre + QPointF(r * 0.25, r * 1.6));
    p.setBrush(QColor(150, 95, 45));
    p.drawRect(QRectF(centre.x() - r * 0.28, centre.y() + r * 1.6, r * 0.56, r * 0.4));
}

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
        p.drawPolygon(QPolygonF({QPointF(base.x(), top), QPointF(base.x() - half, bottom), QPointF(base.x() + half, bottom)}));
    }
}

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

QImage drawPictureA()
{
    QImage image(340, 340, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 170);
    sky.setColorAt(0, QColor(30, 80, 170));
    sky.setColorAt(0.6, QColor(110, 170, 230));
    sky.setColorAt(1, QColor(255, 205, 160));
    p.fillRect(image.rect(), sky);

    // Sun with rays, top right.
    QRadialGradient sun(QPointF(282, 52), 34);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(0.6, QColor(255, 200, 40));
    sun.setColorAt(1, QColor(255, 140, 0));
    p.setPen(QPen(QColor(255, 215, 80), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6 + 0.13;
        p.drawLine(QPointF(282, 52) + QPointF(std::cos(a), std::sin(a)) * 32, QPointF(282, 52) + QPointF(std::cos(a), std::sin(a)) * 46);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(282, 52), 26, 26);

    drawBalloon(p, QPointF(34, 30), 17);
    drawCloud(p, QPointF(108, 24), 1.1);
    drawCloud(p, QPointF(196, 52), 0.8);
    drawCloud(p, QPointF(70, 98), 0.7);
    for (auto [x, y, s] : {std::tuple{150.0, 30.0, 6.0}, {163, 40, 4.5}, {140, 44, 5}, {230, 18, 4}, {245, 100, 5}})
        drawBird(p, QPointF(x, y), s);

    // Far mountains, then near ones with snow.
    p.setBrush(QColor(120, 110, 165));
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
    p.drawPolygon(QPolygonF({QPointF(55, 110), QPointF(40, 122), QPointF(50, 120), QPointF(58, 128), QPointF(66, 119), QPointF(73, 125)}));
    p.drawPolygon(QPolygonF({QPointF(175, 104), QPointF(155, 122), QPointF(166, 119), QPointF(176, 128), QPointF(185, 118), QPointF(197, 124)}));
    p.drawPolygon(QPolygonF({QPointF(300, 120), QPointF(286, 131), QPointF(297, 129), QPointF(305, 134), QPointF(315, 128)}));
    p.drawPolygon(QPolygonF({QPointF(150, 78), QPointF(138, 88), QPointF(150, 86), QPointF(162, 89)}));

    // Lake.
    QLinearGradient water(0, 195, 0, 262);
    water.setColorAt(0, QColor(60, 130, 190));
    water.setColorAt(1, QColor(20, 70, 130));
    p.setBrush(water);
    p.drawRect(QRectF(0, 192, 340, 72));
    p.setPen(QPen(QColor(200, 230, 255, 150), 1.2));
    for (int i = 0; i < 14; ++i) {
        const qreal y = 200 + (i * 37) % 58;
        const qreal x = (i * 71) % 320;
        p.drawLine(QPointF(x, y), QPointF(x + 14 + i % 5 * 3, y));
    }
    // Sun's reflection.
    p.setPen(QPen(QColor(255, 220, 120, 200), 2));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(272 + i % 2 * 4, 204 + i * 11), QPointF(292 - i % 2 * 4, 204 + i * 11));

    // Forest along the far shore.
    for (int i = 0; i < 22; ++i) {
        const qreal x = 4 + i * 16 + (i % 3) * 2;
        if (x > 236 && x < 300)
            continue;
        drawPine(p, QPointF(x, 198), 26 + (i * 7) % 14, i % 2 ? QColor(25, 90, 50) : QColor(35, 110, 60));
    }

    // Sailing boat.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(98, 238), QPointF(142, 238), QPointF(134, 247), QPointF(106, 247)}));
    p.setBrush(QColor(250, 250, 245));
    p.drawPolygon(QPolygonF({QPointF(120, 200), QPointF(120, 235), QPointF(100, 235)}));
    p.setBrush(QColor(255, 200, 60));
    p.drawPolygon(QPolygonF({QPointF(123, 206), QPointF(123, 235), QPointF(140, 235)}));
    p.setPen(QPen(QColor(70, 50, 30), 1.5));
    p.drawLine(QPointF(121.5, 198), QPointF(121.5, 239));
    // Swan near the right shore.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(205, 232), 9, 5);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(199, 230), QPointF(197, 220));
    p.setPen(QPen(QColor(255, 140, 0), 2));
    p.drawPoint(QPointF(195, 220));

    // Meadow.
    p.setPen(Qt::NoPen);
    QPainterPath meadow(QPointF(0, 262));
    meadow.cubicTo(QPointF(90, 250), QPointF(200, 270), QPointF(340, 255));
    meadow.lineTo(340, 340);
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
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);

    // Cabin.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 70, 40));
    p.drawRect(QRectF(244, 250, 52, 36));
    p.setBrush(QColor(90, 30, 30));
    p.drawPolygon(QPolygonF({QPointF(236, 252), QPointF(270, 224), QPointF(304, 252)}));
    p.setBrush(QColor(255, 230, 130));
    p.drawRect(QRectF(252, 258, 12, 11));
    p.setBrush(QColor(90, 50, 25));
    p.drawRect(QRectF(274, 262, 12, 24));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(284, 228, 7, 16));

    // Round tree on the left, and a fence.
    p.setBrush(QColor(100, 60, 30));
    p.drawRect(QRectF(42, 270, 8, 36));
    p.setBrush(QColor(40, 140, 50));
    p.drawEllipse(QPointF(46, 258), 24, 22);
    p.setBrush(QColor(220, 40, 40));
    for (auto [x, y] : {std::pair{36.0, 250.0}, {54, 246}, {48, 266}, {32, 264}, {60, 260}})
        p.drawEllipse(QPointF(x, y), 2.6, 2.6);
    p.setPen(QPen(QColor(240, 235, 220), 2.2));
    for (int i = 0; i < 7; ++i)
        p.drawLine(QPointF(282 + i * 9, 300), QPointF(282 + i * 9, 324));
    p.drawLine(QPointF(278, 306), QPointF(340, 306));
    p.drawLine(QPointF(278, 318), QPointF(340, 318));

    // Flowers scattered over the meadow.
    QRandomGenerator random(7);
    const QColor petals[] = {QColor(255, 90, 140), QColor(250, 250, 255), QColor(150, 90, 230), QColor(255, 160, 40)};
    for (int i = 0; i < 34; ++i) {
        const QPointF at(8 + random.bounded(320), 282 + random.bounded(50));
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
    p.drawRect(QRectF(209.3, 314, 1.4, 8));
    return image;
}

// ---- picture B: under the sea --------------------------------------------------------------

void drawFish(QPainter &p, QPointF at, qreal len, QColor body, QColor fin, bool facingLeft, bool stripes = false)
{
    p.save();
    p.translate(at);
    if (facingLeft)
        p.scale(-1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(fin);
    p.drawPolygon(QPolygonF({QPointF(-len * 0.4, 0), QPointF(-len * 0.75, -len * 0.28), QPointF(-len * 0.75, len * 0.28)}));
    p.drawPolygon(QPolygonF({QPointF(-len * 0.05, -len * 0.22), QPointF(len * 0.15, -len * 0.42), QPointF(len * 0.2, -len * 0.18)}));
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), len * 0.5, len * 0.27);
    if (stripes) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(len * 0.12, -len * 0.25, len * 0.08, len * 0.5));
        p.drawRect(QRectF(-len * 0.18, -len * 0.26, len * 0.08, len * 0.52));
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(len * 0.3, -len * 0.06), len * 0.07, len * 0.07);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(len * 0.32, -len * 0.06), len * 0.035, len * 0.035);
    p.restore();
}

void drawStar(QPainter &p, QPointF centre, qreal outer, qreal inner, int points, QColor colour, qreal turn = 0)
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

void drawWeed(QPainter &p, QPointF base, qreal h, QColor colour, qreal sway)
{
    QPainterPath weed(base);
    weed.cubicTo(base + QPointF(sway, -h / 3), base + QPointF(-sway, -h * 2 / 3), base + QPointF(sway / 2, -h));
    p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(weed);
}

void drawCoral(QPainter &p, QPointF base, qreal h, QColor colour)
{
    p.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base + QPointF(0, -h));
    p.drawLine(base + QPointF(0, -h * 0.4), base + QPointF(-h * 0.35, -h * 0.8));
    p.drawLine(base + QPointF(0, -h * 0.55), base + QPointF(h * 0.35, -h * 0.95));
    p.drawLine(base + QPointF(-h * 0.2, -h * 0.6), base + QPointF(-h * 0.45, -h * 0.6));
    p.drawLine(base + QPointF(h * 0.2, -h * 0.75), base + QPointF(h * 0.45, -h * 0.7));
}

QImage drawPictureB()
{
    QImage image(340, 339, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient water(0, 0, 0, 339);
    water.setColorAt(0, QColor(120, 220, 240));
    water.setColorAt(0.5, QColor(20, 120, 190));
    water.setColorAt(1, QColor(10, 40, 100));
    p.fillRect(image.rect(), water);

    // Sunbeams from the surface.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 32));
    for (int i = 0; i < 5; ++i) {
        const qreal x = 20 + i * 70;
        p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 22, 0), QPointF(x + 70, 300), QPointF(x + 30, 300)}));
    }
    // The surface, with a little boat seen from below.
    p.setBrush(QColor(200, 245, 255));
    QPainterPath waves(QPointF(0, 0));
    waves.lineTo(340, 0);
    waves.lineTo(340, 10);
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

    // Jellyfish, top left.
    p.setBrush(QColor(255, 130, 200, 220));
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
        drawFish(p, QPointF(150 + (i % 3) * 16, 140 + (i / 3) * 10 + (i % 2) * 3), 11, QColor(210, 220, 235), QColor(150, 160, 180), false);

    // Octopus, drifting between the jellyfish and the shoal.
    p.setBrush(QColor(230, 90, 60));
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

    // Pufferfish on the left, all spines.
    p.setPen(QPen(QColor(200, 170, 60), 1.4));
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        p.drawLine(QPointF(28, 176) + QPointF(std::cos(a), std::sin(a)) * 12, QPointF(28, 176) + QPointF(std::cos(a), std::sin(a)) * 17);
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
    p.drawEllipse(QPointF(96, 226), 21, 15);
    p.setPen(QPen(QColor(160, 190, 90), 1.4));
    p.drawLine(QPointF(85, 226), QPointF(107, 226));
    p.drawLine(QPointF(96, 213), QPointF(96, 239));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(55, 224), 1.4, 1.4);

    // Bubbles.
    QRandomGenerator random(11);
    p.setPen(QPen(QColor(230, 250, 255, 200), 1.2));
    p.setBrush(QColor(255, 255, 255, 50));
    for (int i = 0; i < 26; ++i) {
        const qreal x = i < 10 ? 196 + random.bounded(22) : random.bounded(330);
        const qreal y = i < 10 ? 190 + i * 8 : 30 + random.bounded(230);
        p.drawEllipse(QPointF(x, y), 1.5 + random.bounded(4), 1.5 + random.bounded(4));
    }
    p.setPen(Qt::NoPen);

    // Sandy floor.
    QPainterPath sand(QPointF(0, 284));
    sand.cubicTo(QPointF(80, 270), QPointF(160, 296), QPointF(240, 280));
    sand.cubicTo(QPointF(290, 270), QPointF(320, 282), QPointF(340, 278));
    sand.lineTo(340, 339);
    sand.lineTo(0, 339);
    QLinearGradient sandColour(0, 270, 0, 339);
    sandColour.setColorAt(0, QColor(240, 215, 150));
    sandColour.setColorAt(1, QColor(200, 165, 100));
    p.setBrush(sandColour);
    p.drawPath(sand);

    drawWeed(p, QPointF(14, 300), 70, QColor(40, 150, 60), 10);
    drawWeed(p, QPointF(24, 305), 52, QColor(70, 180, 80), -8);
    drawWeed(p, QPointF(322, 296), 84, QColor(40, 150, 60), -12);
    drawWeed(p, QPointF(160, 300), 44, QColor(70, 180, 80), 7);
    drawCoral(p, QPointF(70, 306), 46, QColor(240, 80, 90));
    drawCoral(p, QPointF(228, 300), 40, QColor(255, 140, 180));
    drawStar(p, QPointF(128, 318), 14, 6, 5, QColor(255, 120, 40), 0.3);
    drawStar(p, QPointF(300, 322), 9, 4, 5, QColor(200, 60, 160));

    // Treasure chest.
    p.setBrush(QColor(120, 70, 30));
    p.drawRect(QRectF(172, 300, 36, 24));
    p.setBrush(QColor(150, 90, 40));
    p.drawChord(QRectF(172, 290, 36, 20), 0, 180 * 16);
    p.setBrush(QColor(255, 210, 60));
    p.drawRect(QRectF(187, 304, 6, 7));
    p.drawEllipse(QPointF(212, 326), 3, 2);
    p.drawEllipse(QPointF(218, 328), 3, 2);

    // Shell.
    p.setBrush(QColor(255, 225, 210));
    p.drawPie(QRectF(258, 306, 24, 24), 0, 180 * 16);
    p.setPen(QPen(QColor(210, 150, 140), 1));
    for (int i = 1; i < 6; ++i) {
        const qreal a = i * M_PI / 6;
        p.drawLine(QPointF(270, 318), QPointF(270 + std::cos(a) * 11, 318 - std::sin(a) * 11));
    }
    p.setPen(Qt::NoPen);
    // Pebbles.
    p.setBrush(QColor(150, 140, 130));
    for (auto [x, y] : {std::pair{40.0, 328.0}, {100, 334}, {150, 330}, {246, 334}, {330, 333}})
        p.drawEllipse(QPointF(x, y), 4, 2.5);
    return image;
}

// ---- the emblem, the counter background and the icons -------------------------------------

QImage drawEmblem()
{
    QImage image(kSlice, kSlice, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient back(QPointF(32, 32), 46);
    back.setColorAt(0, QColor(40, 60, 140));
    back.setColorAt(1, QColor(10, 15, 50));
    p.fillRect(image.rect(), back);
    p.setPen(QPen(QColor(230, 190, 80), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32.5, 32.5), 27, 27);
    drawStar(p, QPointF(32.5, 32.5), 25, 6, 4, QColor(250, 215, 100));
    drawStar(p, QPointF(32.5, 32.5), 17, 5, 4, QColor(210, 160, 50), M_PI / 4);
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPointF(32.5, 32.5), 4.5, 4.5);
    return image;
}

QImage drawCounterBackground()
{
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 200, 200);
    back.setColorAt(0, QColor(20, 20, 45));
    back.setColorAt(1, QColor(55, 15, 60));
    p.fillRect(image.rect(), back);
    p.setPen(Qt::NoPen);
    for (int y = 4; y < 200; y += 8)
        for (int x = 4; x < 200; x += 8) {
            p.setBrush(QColor(255, 255, 255, 10 + (x * 7 + y * 3) % 25));
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);
        }
    return image;
}

// The sixteen colours of the classic 4-bit palette; the small icon uses only these.
const QList<QRgb> kSixteenColours = {
    qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128), qRgb(128, 0, 128),
    qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),
    qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// A 3 x 3 board of coloured tiles with the emblem's gold star where the gap tile stands.
QImage drawIcon(int size, bool smooth)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(smooth ? QColor(30, 30, 60) : QColor(0, 0, 128));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    const QColor tiles[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255),
                            QColor(255, 0, 255), QColor(0, 0, 255), QColor(255, 255, 255), QColor(192, 192, 192)};
    const qreal cell = size / 3.0;
    p.setPen(QPen(Qt::black, smooth ? 1.5 : 1));
    for (int i = 0; i < 8; ++i) {
        p.setBrush(tiles[i]);
        p.drawRect(QRectF((i % 3) * cell + 1, (i / 3) * cell + 1, cell - 2, cell - 2));
    }
    drawStar(p, QPointF(2.5 * cell, 2.5 * cell), cell * 0.48, cell * 0.14, 4, QColor(255, 255, 0));
    return image;
}

// The desktop icon, the same 3 x 3 board, laid out for its size: cells on whole pixels, gaps and
// outlines that grow with the icon, and no outline at all where it would swallow a 5-pixel cell.
QImage drawDesktopIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int gap = std::max(1, size / 24);
    const int cell = (size - 4 * gap) / 3;
    const int margin = (size - 3 * cell - 2 * gap) / 2;
    const qreal outline = size >= 32 ? size / 32.0 : 0;
    p.setBrush(QColor(30, 30, 60));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 10.0, size / 10.0);
    const QColor tiles[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255),
                            QColor(255, 0, 255), QColor(0, 0, 255), QColor(255, 255, 255), QColor(192, 192, 192)};
    for (int i = 0; i < 9; ++i) {
        const QRectF box(margin + (i % 3) * (cell + gap), margin + (i / 3) * (cell + gap), cell, cell);
        if (i == 8) {
            drawStar(p, box.center(), cell * 0.5, cell * 0.15, 4, QColor(255, 255, 0));
            break;
        }
        p.setPen(outline > 0 ? QPen(Qt::black, outline) : Qt::NoPen);
        p.setBrush(tiles[i]);
        p.drawRect(outline > 0 ? box.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2) : box);
    }
    return image;
}

// Writes a single-image .ico holding an indexed bitmap (4 or 8 bits a pixel) and an all-opaque mask.
void writeIco(const QImage &indexed, int bitsPerPixel, const QString &path)
{
    const int size = indexed.width();
    const int colours = 1 << bitsPerPixel;
    const int xorRow = (size * bitsPerPixel / 8 + 3) / 4 * 4;
    const int andRow = ((size + 7) / 8 + 3) / 4 * 4;
    const int imageBytes = 40 + colours * 4 + xorRow * size + andRow * size;

    QByteArray data;
    auto u8 = [&](int v) { data.append(char(v & 0xff)); };
    auto u16 = [&](int v) { u8(v); u8(v >> 8); };
    auto u32 = [&](quint32 v) { u16(int(v & 0xffff)); u16(int(v >> 16)); };

    u16(0); u16(1); u16(1);                                      // icon directory, one image
    u8(size); u8(size); u8(colours == 256 ? 0 : colours); u8(0);
    u16(1); u16(bitsPerPixel); u32(imageBytes); u32(22);
    u32(40); u32(size); u32(size * 2); u16(1); u16(bitsPerPixel);  // BITMAPINFOHEADER; height counts the mask
    u32(0); u32(xorRow * size + andRow * size); u32(0); u32(0); u32(colours); u32(0);
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        u8(qBlue(c)); u8(qGreen(c)); u8(qRed(c)); u8(0);
    }
    for (int y = size - 1; y >= 0; --y) {                        // rows run bottom-up
        QByteArray row(xorRow, 0);
        for (int x = 0; x < size; ++x) {
            const int index = indexed.pixelIndex(x, y);
            if (bitsPerPixel == 8)
                row[x] = char(index);
            else
                row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
        }
        data.append(row);
    }
    data.append(QByteArray(andRow * size, 0));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        fail(path + ": " + file.errorString());
}

void writeSlices(const QImage &picture, const QString &folder)
{
    QDir().mkpath(folder);
    for (int n = 1; n <= 24; ++n) {
        const int x = (n - 1) % 5 * kSlice;
        const int y = (n - 1) / 5 * kSlice;
        const QImage slice = picture.copy(x, y, kSlice, std::min(kSlice, picture.height() - y));
        writeJpeg(slice, QStringLiteral("%1/tile%2.jpg").arg(folder).arg(n, 2, 10, QLatin1Char('0')));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        fail("usage: makeassets <assets folder>");
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out + "/samples");

    const QImage a = drawPictureA();
    const QImage b = drawPictureB();
    writeSlices(a, out + "/pictureA");
    writeSlices(b, out + "/pictureB");
    writeJpeg(a, out + "/reference.jpg");
    writeJpeg(a, out + "/samples/IMM1.JPG");
    writeJpeg(b, out + "/samples/IMMB1.JPG");
    writeJpeg(a.scaled(177, 177, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), out + "/thumbnailA.jpg", 200);
    writeJpeg(b.scaled(177, 177, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), out + "/thumbnailB.jpg", 300);
    writeJpeg(drawEmblem(), out + "/emblem.jpg");
    writeJpeg(drawCounterBackground(), out + "/counter.jpg");

    writeIco(drawIcon(32, false).convertToFormat(QImage::Format_Indexed8, kSixteenColours, Qt::ThresholdDither), 4,
             out + "/trevalo32.ico");
    writeIco(drawIcon(48, true).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither), 8,
             out + "/trevalo48.ico");
    // The desktop's icons, each drawn at its own size so that its lines fall on whole pixels.
    QDir().mkpath(out + "/icons");
    for (const int size : kDesktopIconSizes) {
        const QString path = QStringLiteral("%1/icons/%2.png").arg(out).arg(size);
        if (!drawDesktopIcon(size).save(path))
            fail(qPrintable("cannot write " + path));
    }
    return 0;
}
