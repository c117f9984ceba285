// One tile of a board window: an image box whose position, in twips, is the tile's part of the board.
#pragma once

#include "tile.h"

#include <QLabel>

class TileWidget : public QLabel, public Tile
{
    Q_OBJECT

public:
    TileWidget(int number, const QPixmap &image, QWidget *parent);

    int number() const { return m_number; }

    float Left() const override;
    float Top() const override;
    float Width() const override;
    float Height() const override;
    void setLeft(float twips) override;
    void setTop(float twips) override;

signals:
    // Raised on the gap tile when another tile of the same board is released over it.
    void DragDrop(TileWidget *source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    TileWidget *draggedTile(const QDropEvent *event) const;

    int m_number;
};
