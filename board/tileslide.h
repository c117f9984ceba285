// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tiles seen sliding toward the gap, drawn over the board for a tenth of a second after the move.
#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

#include <vector>

class TileWidget;

// The move itself is made at once: the tiles stand in their new cells before the slide is drawn,
// and this widget only paints, over the cells they cross, the tiles travelling between them. Mouse
// events pass through it to the tiles beneath.
class TileSlide : public QWidget
{
    Q_OBJECT

public:
    explicit TileSlide(QWidget *board);

    // Slides tiles, a row or column of them that each travelled the same way a moment ago, over the
    // gap tile, which now stands where the last of them came from.
    void start(const std::vector<TileWidget *> &tiles, QPoint travelled, TileWidget *gap);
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
    struct Travelling
    {
        QPixmap image;
        QPoint to; // where it ends, in this widget
    };
    std::vector<Travelling> m_tiles;
    QPoint m_travelled;
    QPixmap m_gap;
    QPoint m_gapAt;
    QColor m_backdrop; // the emblem's ground, without its star, in the cells the tiles leave open
    bool m_forced = false;
};
