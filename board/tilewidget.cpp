// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tilewidget.h"

#include "cells.h"
#include "look.h"
#include "tileaccessible.h"
#include "words.h"

#include <QAccessible>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QString kTileMimeType = QStringLiteral("application/x-trevalo-tile");
// One flash, long enough to be seen from the corner of the eye, over before the next key.
constexpr int kRefusalMilliseconds = 250;
// The carried tile shows the board through it, so that the player sees where it will land.
constexpr qreal kCarriedOpacity = 0.7;
} // namespace

TileWidget::TileWidget(Grid grid, int number, const QPixmap &image, QWidget *parent)
    : QLabel(parent)
    , m_grid(grid)
    , m_number(number)
{
    offerPressAction();
    setObjectName(QStringLiteral("Picture%1").arg(number));
    setPixmap(image);
    // The image is drawn at its own size from the corner and clipped by the box, never scaled.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::TabFocus);
    const int side = grid.cellPixels();
    const Cell home = grid.home(number);
    setGeometry(pixelsFromTwips(grid.left(home)), pixelsFromTwips(grid.top(home)), side, side);
    // The tile's colour shows only where its image leaves the box uncovered, or see-through; an
    // opaque image that covers the box is drawn with nothing under it.
    const QSizeF shown = image.deviceIndependentSize();
    const bool covers = !image.hasAlphaChannel() && shown.width() >= side && shown.height() >= side;
    setAutoFillBackground(!covers);
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    // The gap tile takes drops of the other tiles, and is the one tile that cannot be dragged; every
    // other tile takes only itself, dropped back where it was picked up: a click.
    setAcceptDrops(true);
    setAccessibleDescription(number == grid.gapTile() ? Spoken::kGapTileDescription : Spoken::kTileDescription);
    m_toldName = spokenName();
    m_hintShown.setSingleShot(true);
    m_hintShown.setInterval(1000);
    connect(&m_hintShown, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_refusalShown.setSingleShot(true);
    m_refusalShown.setInterval(kRefusalMilliseconds);
    connect(&m_refusalShown, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

QString TileWidget::spokenName() const
{
    return Spoken::tileName(m_grid, m_number, cellOf(m_grid, *this), isHome(m_grid, *this, m_number));
}

void TileWidget::press() { emit pressed(this); }

void TileWidget::showHint()
{
    m_hintShown.start();
    update();
}

void TileWidget::showRefusal()
{
    m_refusalShown.start();
    update();
}

void TileWidget::moveEvent(QMoveEvent *event)
{
    QLabel::moveEvent(event);
    // Screen readers keep a tile's name until told that it changed. They are told once the move,
    // or the whole shuffle, is over: told at every step of a shuffle, Orca floods and drops what
    // follows, the new game's announcement among it.
    if (!m_renameQueued) {
        m_renameQueued = true;
        QMetaObject::invokeMethod(this, &TileWidget::tellNewName, Qt::QueuedConnection);
    }
}

void TileWidget::tellNewName()
{
    m_renameQueued = false;
    const QString name = spokenName();
    if (name == m_toldName)
        return;
    m_toldName = name;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TileWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        press();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TileWidget::paintEvent(QPaintEvent *)
{
    // QLabel places its pixmap by the style's alignment rules, which at a fractional desktop scale
    // stop a screen pixel short of the box's edge and let a hairline of background show between
    // tiles. Every tile image is larger than its box, so drawn from the corner it covers it all.
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap());

    // The keyboard's place on the board; a tile never takes focus from the mouse, and the frame shows
    // only while the focus is being moved by keys. A hinted tile wears it in the hint's colours.
    // A refused action's flash wears it in red, over either.
    const bool refused = showsRefusal();
    const bool hinted = showsHint();
    if (refused || hinted || (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))) {
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(refused ? Look::kRefusedOuter : hinted ? Look::kHintOuter : Look::kFocusOuter, 3));
        painter.drawRect(box);
        painter.setPen(QPen(refused ? Look::kRefusedInner : hinted ? Look::kHintInner : Look::kFocusInner, 1));
        painter.drawRect(box.adjusted(2, 2, -2, -2));
    }
}

float TileWidget::Left() const { return twipsFromPixels(x()); }
float TileWidget::Top() const { return twipsFromPixels(y()); }
float TileWidget::Width() const { return twipsFromPixels(width()); }
float TileWidget::Height() const { return twipsFromPixels(height()); }
void TileWidget::setLeft(float twips) { move(pixelsFromTwips(twips), y()); }
void TileWidget::setTop(float twips) { move(x(), pixelsFromTwips(twips)); }

void TileWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (m_number == m_grid.gapTile()) {
        m_gapPressed = true;
        return;
    }
    // A press starts the drag at once; the tile's image, see-through, follows the pointer. Released
    // where it was picked up, the tile is dropped on itself: that is a click.
    auto *mime = new QMimeData;
    mime->setData(kTileMimeType, QByteArray::number(m_number));
    QDrag drag(this);
    drag.setMimeData(mime);
    drag.setPixmap(dragImage());
    drag.setHotSpot(event->position().toPoint());
    drag.exec(Qt::MoveAction);
}

void TileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The gap tile cannot be carried, so its click is a press and release over it.
    const bool click =
            m_gapPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_gapPressed = false;
    if (click)
        emit clicked(this);
    else
        QLabel::mouseReleaseEvent(event);
}

QPixmap TileWidget::dragImage()
{
    const QPixmap shown = grab();
    QPixmap image(shown.size());
    image.setDevicePixelRatio(shown.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(kCarriedOpacity);
    painter.drawPixmap(0, 0, shown);
    return image;
}

TileWidget *TileWidget::draggedTile(const QDropEvent *event) const
{
    auto *source = qobject_cast<TileWidget *>(event->source());
    if (!source || source->parentWidget() != parentWidget() || !event->mimeData()->hasFormat(kTileMimeType))
        return nullptr;
    // The gap takes any other tile of its board; any other tile takes only itself.
    if ((m_number == m_grid.gapTile()) == (source == this))
        return nullptr;
    return source;
}

void TileWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedTile(event))
        event->acceptProposedAction();
}

void TileWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedTile(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TileWidget::dropEvent(QDropEvent *event)
{
    if (TileWidget *source = draggedTile(event)) {
        event->acceptProposedAction();
        if (source == this)
            emit clicked(this);
        else
            emit DragDrop(source);
    }
}
