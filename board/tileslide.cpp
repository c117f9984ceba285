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
{
    setObjectName(QStringLiteral("TileSlide"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // No size while it shows nothing: the board is the tiles and the button alone.
    setGeometry(QRect());
    hide();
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

void TileSlide::start(TileWidget *tile, QPoint from, TileWidget *gap)
{
    finish();
    if (!slides())
        return;
    // What the two tiles look like now, focus frame and all; the travelling tile is drawn over the
    // gap tile's emblem, seen in both cells until the tile has crossed.
    m_tile = tile->grab();
    m_gap = gap->grab();
    const QRect cells = QRect(from, tile->size()).united(tile->geometry());
    setGeometry(cells);
    m_from = from - cells.topLeft();
    m_to = tile->pos() - cells.topLeft();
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
    const qreal t = m_animation.currentValue().toReal();
    const QPointF at = QPointF(m_from) + (QPointF(m_to) - QPointF(m_from)) * t;
    QPainter painter(this);
    painter.drawPixmap(m_from, m_gap);
    painter.drawPixmap(m_to, m_gap);
    painter.drawPixmap(at, m_tile);
}

bool TileSlide::eventFilter(QObject *, QEvent *event)
{
    // A key finishes the slide before it acts, so that it never acts on a board still in motion.
    // A key bound to a shortcut is offered as ShortcutOverride first, and may never arrive as a press.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        finish();
    return false;
}
