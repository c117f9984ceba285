// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board at a fractional desktop scale, on a real X display: no seams between tiles, the windows
// side by side as at 100 %, the built-in pictures drawn at the screen's own resolution, and keys and
// drags still play. CTest runs it at 125 %, 150 %, 175 % and 200 %.
#include "boardfixture.h"
#include "boardundertest.h"
#include "builtinpictures.h"
#include "committedassets.h"
#include "form2.h"
#include "form5.h"
#include "imagecompare.h"
#include "tilewidget.h"
#include "xdo.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

// No tile's picture holds this colour, so wherever the screen shows it, a background shows through.
const QColor kSeam(1, 254, 3);

} // namespace

class DisplayScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tilesMeetWithoutSeams();
    void windowsKeepTheirPlaces();
    void keysAndDragsPlay();
    void picturesAtTheScreensResolution();

private:
    qreal scale() const { return m_board->devicePixelRatioF(); }
    // A point of the board, in the screen's own pixels, which is what xdotool speaks.
    QPoint onScreen(QPoint boardPoint) const { return (QPointF(m_board->mapToGlobal(boardPoint)) * scale()).toPoint(); }

    std::unique_ptr<BoardUnderTest<Form1>> m_fixture;
    Form1 *m_board = nullptr;
};

void DisplayScaleTest::init()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_fixture = std::make_unique<BoardUnderTest<Form1>>();
    m_board = &m_fixture->board;
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    qInfo("scale %g", scale());
    QVERIFY2(scale() > 1, "the test wants a desktop scaled above 100 %");
}

void DisplayScaleTest::cleanup()
{
    m_board = nullptr;
    m_fixture.reset();
}

void DisplayScaleTest::tilesMeetWithoutSeams()
{
    arrange(*m_board, gapTradedWith(2, 2));
    // Every background the grid could show through, tiles' and window's, in the seam colour.
    QList<QWidget *> backgrounds{m_board};
    for (int n = 1; n <= 25; ++n) {
        const QImage picture = m_board->Picture(n)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QVERIFY(picture.pixelColor(x, y) != kSeam);
        backgrounds << m_board->Picture(n);
    }
    for (QWidget *w : backgrounds) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, kSeam);
        w->setPalette(palette);
    }
    m_board->update();
    QTest::qWait(300);

    const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QPointF corner = QPointF(m_board->mapToGlobal(QPoint(0, 0))) * scale();
    const QPointF end = corner + QPointF(325, 325) * scale();
    int seams = 0;
    QPoint first;
    for (int y = int(std::ceil(corner.y())); y < int(std::floor(end.y())); ++y)
        for (int x = int(std::ceil(corner.x())); x < int(std::floor(end.x())); ++x)
            if (screen.pixelColor(x, y) == kSeam && seams++ == 0)
                first = QPoint(x, y);
    QVERIFY2(seams == 0,
             qPrintable(QStringLiteral("%1 background pixels between tiles, the first at %2, %3")
                                .arg(seams)
                                .arg(first.x())
                                .arg(first.y())));
}

void DisplayScaleTest::windowsKeepTheirPlaces()
{
    // The companions stand beside the board's client area as they do at 100 %: 5 pixels to its right
    // and the reference window's bottom level with the board's.
    Form2 &reference = m_fixture->companions.reference();
    Form3 &counter = m_fixture->counter();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    const auto screenRect = [&](QWidget *w) {
        return QRectF(QPointF(w->mapToGlobal(QPoint(0, 0))) * scale(), QSizeF(w->size()) * scale());
    };
    const QRectF board = screenRect(m_board);
    const QRectF ref = screenRect(&reference);
    const QRectF count = screenRect(&counter);
    QVERIFY(qAbs(ref.left() - board.right() - 5 * scale()) <= 1);
    // Within a logical pixel as Qt sees the windows (the reference's top moves by one where the
    // screen's rounding asks for it)...
    QVERIFY(qAbs(ref.bottom() - board.bottom()) <= scale());
    // ...and on screen, as the X server has the windows, the two bottom edges are one.
    const auto deviceRect = [](QWidget *w) { return xdo::clientRect(QString::number(w->winId())); };
    QCOMPARE(deviceRect(&reference).bottom(), deviceRect(m_board).bottom());
    QVERIFY(qAbs(count.left() - ref.left()) <= 1);
    QVERIFY(qAbs(ref.top() - count.bottom() - 5 * scale()) <= scale());
}

void DisplayScaleTest::keysAndDragsPlay()
{
    arrange(*m_board, gapTradedWith(2, 2));
    m_board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_board));
    Arrangement expected = arrangementOf(*m_board);

    xdo::xdotool({"key", "Left"});
    QTest::qWait(200);
    trade(expected, {2, 2}, {3, 2}); // the gap moves to (3, 2)
    QCOMPARE(arrangementOf(*m_board), expected);

    xdo::drag(onScreen(QPoint(3 * 65 + 32, 1 * 65 + 32)), onScreen(QPoint(3 * 65 + 32, 2 * 65 + 32)));
    QTest::qWait(200);
    trade(expected, {3, 2}, {3, 1}); // the tile above drops into the gap
    QCOMPARE(arrangementOf(*m_board), expected);
}

void DisplayScaleTest::picturesAtTheScreensResolution()
{
    // Every tile wears a picture of the screen's own ratio, made from the 2x drawing: as many pixels
    // as its box takes on screen, and more than the 1x picture has.
    const qreal s = scale();
    for (int n = 1; n <= 25; ++n) {
        const QPixmap image = m_board->Picture(n)->pixmap();
        QCOMPARE(image.devicePixelRatio(), s);
        QVERIFY(image.width() >= int(std::ceil(65 * s)) && image.width() > 68);
    }
    // The board wears the icon at every size a dock or switcher may show.
    QCOMPARE(m_board->windowIcon().availableSizes(), (QList<QSize>{{32, 32}, {16, 16}, {48, 48}, {64, 64}}));
    if (s != 2)
        return;

    // At 200 % the screen shows the 2x drawing pixel for pixel, which a 1x picture doubled is not:
    // two slices, the emblem, and a thumbnail of the menu.
    arrange(*m_board, homeArrangement());
    // The menu below the board, where the window manager would not put it by itself.
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.move(m_board->geometry().bottomLeft() + QPoint(0, 60));
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::qWait(300);
    const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const auto drawn = [](const QString &asset) {
        return QImage(committedAssetPath(asset)).convertToFormat(QImage::Format_RGB32);
    };
    for (int n : {7, 19, 25}) {
        const QString asset = tileAsset(BoardPicture::A, n);
        const QPoint corner = (QPointF(m_board->mapToGlobal(cellCorner(kClassic.home(n)))) * 2).toPoint();
        const QImage shown = screen.copy(QRect(corner, QSize(130, 130)));
        QCOMPARE(shown, drawn(assetAt2x(asset)).copy(0, 0, 130, 130));
        const QImage doubled =
                drawn(asset).scaled(136, 136, Qt::IgnoreAspectRatio, Qt::FastTransformation).copy(0, 0, 130, 130);
        QVERIFY2(meanDifference(shown, doubled) > 1, qPrintable(asset));
    }

    // The button draws its icon within its frame: the 2x thumbnail's middle stands somewhere in it.
    const QImage middle = drawn(QStringLiteral("thumbnailB@2x.jpg")).copy(27, 27, 300, 300);
    const QPoint button = (QPointF(menu.Command1()->mapToGlobal(QPoint(0, 0))) * 2).toPoint();
    bool found = false;
    for (int dy = 0; dy <= 54 && !found; ++dy)
        for (int dx = 0; dx <= 54 && !found; ++dx)
            found = screen.copy(QRect(button + QPoint(dx, dy), middle.size())) == middle;
    QVERIFY2(found, "the menu does not show the 2x thumbnail pixel for pixel");
}

QTEST_MAIN(DisplayScaleTest)
#include "tst_display_scale.moc"
