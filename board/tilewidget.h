// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One tile of a board window: an image box whose position, in twips, is the tile's part of the board.
#pragma once

#include "tile.h"

#include <QLabel>
#include <QTimer>

class TileWidget : public QLabel, public Tile
{
    Q_OBJECT

public:
    TileWidget(Grid grid, int number, const QPixmap &image, QWidget *parent);

    int number() const { return m_number; }
    // What a screen reader calls the tile: its number, its place, and whether that is its home.
    QString spokenName() const;
    // Space, or an assistive tool's press: a drop of the tile on the gap, if it stands beside it.
    void press();
    // The hint's mark: the keyboard's frame in a strong colour, for about a second.
    void showHint();
    bool showsHint() const { return m_hintShown.isActive(); }
    // A sign, seen but not heard, that what was asked of the tile cannot be done: its frame flashes once.
    void showRefusal();
    bool showsRefusal() const { return m_refusalShown.isActive(); }

    float Left() const override;
    float Top() const override;
    float Width() const override;
    float Height() const override;
    void setLeft(float twips) override;
    void setTop(float twips) override;

signals:
    // Raised on the gap tile when another tile of the same board is released over it.
    void DragDrop(TileWidget *source);
    // Raised by press.
    void pressed(TileWidget *tile);
    // A click: the mouse pressed on the tile and released over it again, carrying it nowhere else.
    void clicked(TileWidget *tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    TileWidget *draggedTile(const QDropEvent *event) const;
    void tellNewName();

    Grid m_grid;
    int m_number;
    // The pixmap that follows the pointer while the tile is carried.
    QPixmap dragImage();

    QTimer m_hintShown;
    QTimer m_refusalShown;
    bool m_gapPressed = false;
    QString m_toldName;
    bool m_renameQueued = false;
};
