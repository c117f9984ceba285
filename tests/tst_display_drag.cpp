// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging tiles with the real mouse, on a real X display with a window manager.
#include "boardfixture.h"
#include "boardundertest.h"
#include "messageboxcatcher.h"
#include "solvedcheck.h"
#include "tilewidget.h"
#include "xdo.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// The tile's image as the screen shows it: the top-left of its slice, as far as the box reaches.
QImage visiblePart(const TileWidget *tile)
{
    return tile->pixmap().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 65, 65);
}

} // namespace

class DisplayDragTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dragOntoGap_data();
    void dragOntoGap();
    void gapTileCannotBeDragged();
    void lastDropShowsTheScore();
    void keysMoveTiles();
    void focusFrameOnlyFromTheKeyboard();

private:
    QPoint centreOfCell(Cell cell) const
    {
        return m_board->mapToGlobal(QPoint(cell.column * 65 + 32, cell.row * 65 + 32));
    }

    std::unique_ptr<BoardUnderTest<Form1>> m_fixture;
    Form1 *m_board = nullptr;
};

void DisplayDragTest::initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

void DisplayDragTest::init()
{
    m_fixture = std::make_unique<BoardUnderTest<Form1>>();
    m_board = &m_fixture->board;
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    QCOMPARE(m_board->mapToGlobal(QPoint(0, 0)), QPoint(61, 87));
}

void DisplayDragTest::cleanup()
{
    m_board = nullptr;
    m_fixture.reset();
}

void DisplayDragTest::dragOntoGap_data()
{
    QTest::addColumn<Cell>("gap");
    QTest::addColumn<Cell>("from");
    QTest::addColumn<Cell>("onto");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left neighbour onto the gap") << Cell{2, 2} << Cell{1, 2} << Cell{2, 2} << true;
    QTest::newRow("upper neighbour onto the gap") << Cell{2, 2} << Cell{2, 1} << Cell{2, 2} << true;
    QTest::newRow("neighbour of the gap at home") << Cell{4, 4} << Cell{4, 3} << Cell{4, 4} << true;
    QTest::newRow("diagonal tile onto the gap") << Cell{2, 2} << Cell{3, 3} << Cell{2, 2} << false;
    QTest::newRow("two away onto the gap") << Cell{2, 2} << Cell{0, 2} << Cell{2, 2} << false;
    QTest::newRow("neighbour onto another tile") << Cell{2, 2} << Cell{1, 2} << Cell{1, 1} << false;
}

void DisplayDragTest::dragOntoGap()
{
    QFETCH(Cell, gap);
    QFETCH(Cell, from);
    QFETCH(Cell, onto);
    QFETCH(bool, moves);
    arrange(*m_board, gapTradedWith(gap.column, gap.row));
    QTest::qWait(100);
    const Arrangement before = arrangementOf(*m_board);

    xdo::drag(centreOfCell(from), centreOfCell(onto));
    QTest::qWait(200);

    Arrangement expected = before;
    if (moves)
        trade(expected, gap, from);
    QCOMPARE(arrangementOf(*m_board), expected);

    // What the screen shows in the two cells agrees with the widgets.
    const QPoint origin = m_board->mapToGlobal(QPoint(0, 0));
    for (Cell cell : {gap, from}) {
        const int tile = expected[cell];
        QTRY_COMPARE(xdo::screenshot(QRect(origin + cellCorner(cell), QSize(65, 65))),
                     visiblePart(m_board->Picture(tile)));
    }
}

void DisplayDragTest::gapTileCannotBeDragged()
{
    arrange(*m_board, gapTradedWith(2, 2));
    QTest::qWait(100);
    const Arrangement before = arrangementOf(*m_board);
    for (Cell onto : {Cell{1, 2}, Cell{2, 3}}) {
        xdo::drag(centreOfCell({2, 2}), centreOfCell(onto));
        QTest::qWait(200);
        QCOMPARE(arrangementOf(*m_board), before);
    }
}

void DisplayDragTest::lastDropShowsTheScore()
{
    arrange(*m_board, gapTradedWith(3, 4));
    QTest::qWait(100);
    // 42 seconds, and a rhythm so slow that no tick lands while the mouse drags.
    Form3 &counter = m_fixture->counter();
    counter.setSecondsCounted(42);
    counter.Timer1().start(60'000);
    MessageBoxCatcher catcher([&] { return counter.Timer1().isActive(); });

    xdo::drag(centreOfCell({4, 4}), centreOfCell({3, 4}));

    QTRY_COMPARE(catcher.messages().size(), 1);
    QVERIFY(isRestored(*m_board));
    QVERIFY(!counter.Timer1().isActive());
    QVERIFY(!catcher.messages().first().counterRunning);
    QCOMPARE(catcher.messages().first().text, QStringLiteral("Complimenti! Hai realizzato 9580 punti"));
}

void DisplayDragTest::keysMoveTiles()
{
    arrange(*m_board, gapTradedWith(2, 2));
    m_board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_board));
    const QPoint origin = m_board->mapToGlobal(QPoint(0, 0));
    const auto shows = [&](Cell cell, int tile) {
        return xdo::screenshot(QRect(origin + cellCorner(cell), QSize(65, 65))) == visiblePart(m_board->Picture(tile));
    };

    // The real keyboard: Left slides the tile right of the gap into it, Up the one below.
    const Arrangement start = arrangementOf(*m_board);
    xdo::xdotool({"key", "--delay", "50", "Left", "Up"});
    QTest::qWait(200);
    Arrangement expected = start;
    trade(expected, {2, 2}, {3, 2}); // gap now at (3, 2)
    trade(expected, {3, 2}, {3, 3}); // gap now at (3, 3)
    QCOMPARE(arrangementOf(*m_board), expected);
    QTRY_VERIFY(shows({3, 3}, kClassic.gapTile()));
    QTRY_VERIFY(shows({3, 2}, expected[Cell{3, 2}]));

    // Space on a tile beside the gap drops it there; on a diagonal one it does nothing.
    const int above = expected[Cell{3, 2}];
    m_board->Picture(expected[Cell{2, 2}])->setFocus(Qt::TabFocusReason); // diagonal to the gap
    xdo::xdotool({"key", "space"});
    QTest::qWait(200);
    QCOMPARE(arrangementOf(*m_board), expected);
    m_board->Picture(above)->setFocus(Qt::TabFocusReason);
    xdo::xdotool({"key", "space"});
    QTest::qWait(200);
    trade(expected, {3, 2}, {3, 3});
    QCOMPARE(arrangementOf(*m_board), expected);
    QTRY_VERIFY(shows({3, 3}, above));
}

void DisplayDragTest::focusFrameOnlyFromTheKeyboard()
{
    arrange(*m_board, gapTradedWith(2, 2));
    m_board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_board));
    const QPoint origin = m_board->mapToGlobal(QPoint(0, 0));
    const auto cellOnScreen = [&](int tile) {
        const TileWidget *t = m_board->Picture(tile);
        return xdo::screenshot(QRect(origin + t->pos(), QSize(65, 65)));
    };

    // A drag with the mouse leaves every tile plain.
    xdo::drag(centreOfCell({1, 2}), centreOfCell({2, 2}));
    QTest::qWait(200);
    for (int n = 1; n <= 25; ++n)
        QCOMPARE(cellOnScreen(n), visiblePart(m_board->Picture(n)));

    // Tab puts the keyboard's frame on the tile that takes the focus, and only there.
    xdo::xdotool({"key", "Tab"});
    TileWidget *focused = nullptr;
    QTRY_VERIFY((focused = qobject_cast<TileWidget *>(QApplication::focusWidget())) != nullptr);
    QTRY_VERIFY(cellOnScreen(focused->number()) != visiblePart(focused));
    const QImage framed = cellOnScreen(focused->number());
    QCOMPARE(framed.pixelColor(1, 32), QColor(0, 0, 0));                          // the dark outer line
    QCOMPARE(framed.pixelColor(32, 32), visiblePart(focused).pixelColor(32, 32)); // the picture inside
    for (int n = 1; n <= 25; ++n)
        if (n != focused->number())
            QCOMPARE(cellOnScreen(n), visiblePart(m_board->Picture(n)));
}

QTEST_MAIN(DisplayDragTest)
#include "tst_display_drag.moc"
