// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A tile seen sliding into the gap, drawn over the board for a tenth of a second after the move.
#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

class TileWidget;

// The move itself is made at once: the tiles stand in their new cells before the slide is drawn,
// and this widget only paints, over the two cells, the tile travelling between them. Mouse events
// pass through it to the tiles beneath.
class TileSlide : public QWidget
{
    Q_OBJECT

public:
    explicit TileSlide(QWidget *board);

    // Slides tile, which stood at from until a moment ago, over the gap tile, which now stands there.
    void start(TileWidget *tile, QPoint from, TileWidget *gap);
    // Shows the end of a slide at once: before the next move, and when any key is pressed.
    void finish();
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Offscreen, in tests, nothing slides unless a test asks; on a desktop the style's animation
    // time, which a desktop sets to 0 to have no motion, decides.
    void setForced(bool slides) { m_forced = slides; }
    bool slides() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariantAnimation m_animation;
    QPixmap m_tile;
    QPixmap m_gap;
    QPoint m_from; // where the tile starts, in this widget
    QPoint m_to;
    bool m_forced = false;
};
