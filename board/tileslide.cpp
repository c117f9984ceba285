// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tileslide.h"

#include "tilewidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {
// Long enough for the eye to follow the tile, short enough never to hold up the next move.
constexpr int kSlideMilliseconds = 100;
} // namespace

TileSlide::TileSlide(QWidget *board)
    : QWidget(board)
    , m_animation(this)
{
    setObjectName(QStringLiteral("TileSlide"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // No size while it shows nothing: the board is the tiles and the button alone.
    setGeometry(QRect());
    hide();
    m_animation.setObjectName(QStringLiteral("SlideAnimation"));
    m_animation.setDuration(kSlideMilliseconds);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&m_animation, &QVariantAnimation::finished, this, &TileSlide::finish);
}

bool TileSlide::slides() const
{
    if (m_forced)
        return true;
    return QGuiApplication::platformName() != QLatin1String("offscreen")
            && style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, this) > 0;
}

void TileSlide::start(const std::vector<TileWidget *> &tiles, QPoint travelled, TileWidget *gap)
{
    finish();
    if (!slides() || tiles.empty())
        return;
    // What the tiles look like now, focus frame and all.
    QRect cells = gap->geometry();
    for (const TileWidget *tile : tiles)
        cells |= tile->geometry().united(tile->geometry().translated(-travelled));
    setGeometry(cells);
    m_tiles.clear();
    for (TileWidget *tile : tiles)
        m_tiles.push_back({tile->grab(), tile->pos() - cells.topLeft()});
    m_travelled = travelled;
    m_gap = gap->grab();
    m_gapAt = gap->pos() - cells.topLeft();
    // The emblem's ground by its top edge, between the corner's shade and the ring.
    const QImage emblem = gap->pixmap().toImage();
    m_backdrop = emblem.pixelColor(emblem.width() / 2, emblem.height() / 32);
    raise();
    show();
    qApp->installEventFilter(this);
    m_animation.start();
}

void TileSlide::finish()
{
    if (isHidden())
        return;
    qApp->removeEventFilter(this);
    m_animation.stop();
    hide();
    setGeometry(QRect());
}

void TileSlide::paintEvent(QPaintEvent *)
{
    // The emblem's star stands where the gap now is, and only there: the cell the tiles are
    // moving into shows its plain ground until they cover it.
    const qreal t = m_animation.currentValue().toReal();
    const QPointF still = QPointF(m_travelled) * (t - 1);
    QPainter painter(this);
    painter.fillRect(rect(), m_backdrop);
    painter.drawPixmap(m_gapAt, m_gap);
    for (const Travelling &tile : m_tiles)
        painter.drawPixmap(QPointF(tile.to) + still, tile.image);
}

bool TileSlide::eventFilter(QObject *, QEvent *event)
{
    // A key finishes the slide before it acts, so that it never acts on a board still in motion.
    // A key bound to a shortcut is offered as ShortcutOverride first, and may never arrive as a press.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        finish();
    return false;
}
