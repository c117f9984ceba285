#include "tilewidget.h"

#include "geometry.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
const QString kTileMimeType = QStringLiteral("application/x-trevalo-tile");
}

TileWidget::TileWidget(int number, const QPixmap &image, QWidget *parent)
    : QLabel(parent)
    , m_number(number)
{
    setObjectName(QStringLiteral("Picture%1").arg(number));
    setPixmap(image);
    // The image is drawn at its own size from the corner and clipped by the box, never scaled.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
    const int side = pixelsFromTwips(kCellTwips);
    setGeometry(pixelsFromTwips(homeLeft(number)), pixelsFromTwips(homeTop(number)), side, side);
    // Only the gap tile takes drops, and it is the one tile that cannot be dragged.
    setAcceptDrops(number == kGapTile);
}

float TileWidget::Left() const { return twipsFromPixels(x()); }
float TileWidget::Top() const { return twipsFromPixels(y()); }
float TileWidget::Width() const { return twipsFromPixels(width()); }
float TileWidget::Height() const { return twipsFromPixels(height()); }
void TileWidget::setLeft(float twips) { move(pixelsFromTwips(twips), y()); }
void TileWidget::setTop(float twips) { move(x(), pixelsFromTwips(twips)); }

void TileWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_number == kGapTile || event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // A press starts the drag at once; with no pixmap of our own the platform's own feedback shows.
    auto *mime = new QMimeData;
    mime->setData(kTileMimeType, QByteArray::number(m_number));
    QDrag drag(this);
    drag.setMimeData(mime);
    drag.exec(Qt::MoveAction);
}

TileWidget *TileWidget::draggedTile(const QDropEvent *event) const
{
    auto *source = qobject_cast<TileWidget *>(event->source());
    if (!source || source == this || source->parentWidget() != parentWidget()
        || !event->mimeData()->hasFormat(kTileMimeType))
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
        emit DragDrop(source);
    }
}
