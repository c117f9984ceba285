// Dragging tiles with the real mouse, on a real X display with a window manager.
#include "boardfixture.h"
#include "companions.h"
#include "form1.h"
#include "form3.h"
#include "messageboxcatcher.h"
#include "scoremessage.h"
#include "scriptedrandom.h"
#include "solvedcheck.h"
#include "tilewidget.h"
#include "xdo.h"

#include <QLabel>
#include <QtTest>

namespace {

struct Cell
{
    int column;
    int row;
};

// The tile's image as the screen shows it: the top-left of its slice, as far as the box reaches.
QImage visiblePart(const TileWidget *tile)
{
    return tile->pixmap().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 65, 65);
}

} // namespace

Q_DECLARE_METATYPE(Cell)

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

private:
    QPoint centreOfCell(Cell cell) const
    {
        return m_board->mapToGlobal(QPoint(cell.column * 65 + 32, cell.row * 65 + 32));
    }

    std::unique_ptr<Companions> m_companions;
    std::unique_ptr<ScriptedRandom> m_random;
    std::unique_ptr<Form1> m_board;
};

void DisplayDragTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void DisplayDragTest::init()
{
    m_companions = std::make_unique<Companions>();
    m_random = std::make_unique<ScriptedRandom>(std::vector<double>{0.5});   // the shuffle leaves the board alone
    m_board = std::make_unique<Form1>(*m_companions, *m_random);
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
    QCOMPARE(m_board->mapToGlobal(QPoint(0, 0)), QPoint(61, 87));
}

void DisplayDragTest::cleanup()
{
    m_board.reset();
    m_companions.reset();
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
        std::swap(expected[gap.row * 5 + gap.column], expected[from.row * 5 + from.column]);
    QCOMPARE(arrangementOf(*m_board), expected);

    // What the screen shows in the two cells agrees with the widgets.
    const QPoint origin = m_board->mapToGlobal(QPoint(0, 0));
    for (Cell cell : {gap, from}) {
        const int tile = expected[cell.row * 5 + cell.column];
        QTRY_COMPARE(xdo::screenshot(QRect(origin + QPoint(cell.column * 65, cell.row * 65), QSize(65, 65))),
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
    Form3 &counter = m_companions->counter();
    MessageBoxCatcher catcher([&] { return counter.Timer1().isActive(); });

    xdo::drag(centreOfCell({4, 4}), centreOfCell({3, 4}));

    QTRY_COMPARE(catcher.messages().size(), 1);
    QVERIFY(isRestored(*m_board));
    QVERIFY(!counter.Timer1().isActive());
    QVERIFY(!catcher.messages().first().counterRunning);
    QCOMPARE(catcher.messages().first().text,
             QString::fromStdString(scoreMessage(counter.Label1().text().toDouble())));
}

QTEST_MAIN(DisplayDragTest)
#include "tst_display_drag.moc"
