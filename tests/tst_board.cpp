// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board window offscreen: its tiles and button, the drop handler, the win and the new game.
#include "boardfixture.h"
#include "boardimages.h"
#include "boardundertest.h"
#include "form2.h"
#include "imagecompare.h"
#include "messageboxcatcher.h"
#include "programrandom.h"
#include "solvedcheck.h"
#include "tilewidget.h"

#include <QPushButton>
#include <QTest>

namespace {

QImage imageOf(const TileWidget *tile) { return tile->pixmap().toImage(); }

// A player's square in device pixels at ratio dpr: 25 cells of distinct colours.
QRgb cellColour(int column, int row) { return qRgb(30 + column * 50, 30 + row * 50, 230 - (column + row) * 22); }
QImage cellSquare(int side)
{
    QImage square(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            square.setPixel(x, y, cellColour(x * 5 / side, y * 5 / side));
    return square;
}

} // namespace

class BoardTest : public QObject
{
    Q_OBJECT

private slots:
    void tilesStandAtHomeBeforeTheFirstShow();
    void tilesShowTheirSlicesAndColours();
    void bothBoardsShareAllButTheSlices();
    void ownPictureTiles_data();
    void ownPictureTiles();
    void windowAndButtonLayout();
    void onlyTheGapTakesDrops();
    void dropHandler_data();
    void dropHandler();
    void loadShowsCompanionsThenShuffles();
    void scoreMessage_data();
    void scoreMessage();
    void winStopsTheCounterAndShowsTheScore();
    void unrestoredBoardShowsNothing();
    void newGameShufflesWhereTheBoardStands();
    void enterStartsANewGame();
    void spaceDropsTheFocusedTile_data();
    void spaceDropsTheFocusedTile();
    void arrowKeysSlideIntoTheGap_data();
    void arrowKeysSlideIntoTheGap();
    void keyboardWinShowsTheScore();
};

void BoardTest::tilesStandAtHomeBeforeTheFirstShow()
{
    BoardUnderTest<Form1> t;
    for (int n = 1; n <= 25; ++n) {
        TileWidget *tile = t.board.Picture(n);
        QCOMPARE(tile->objectName(), QStringLiteral("Picture%1").arg(n));
        QCOMPARE(tile->Left(), float((n - 1) % 5 * 975));
        QCOMPARE(tile->Top(), float((n - 1) / 5 * 975));
        QCOMPARE(tile->Width(), 975.0f);
        QCOMPARE(tile->Height(), 975.0f);
        QCOMPARE(tile->geometry(), QRect((n - 1) % 5 * 65, (n - 1) / 5 * 65, 65, 65));
    }
    QVERIFY(isRestored(t.board));
    QVERIFY(!t.companions.hasReference());
    QVERIFY(!t.companions.hasCounter());
    QCOMPARE(t.random.draws(), 0);
}

void BoardTest::tilesShowTheirSlicesAndColours()
{
    BoardUnderTest<Form1> t;
    const QImage picture(QStringLiteral(":/reference.jpg"));
    const QImage emblem(QStringLiteral(":/emblem.jpg"));
    const QMap<int, QColor> colours = {
            {2, Qt::red},      {3, Qt::yellow},           {6, Qt::green}, {7, Qt::cyan}, {8, Qt::blue},
            {11, Qt::magenta}, {12, QColor(255, 128, 0)}, {13, Qt::black}};
    for (int n = 1; n <= 25; ++n) {
        TileWidget *tile = t.board.Picture(n);
        const QImage image = imageOf(tile);
        QCOMPARE(image.size(), QSize(68, 68));
        QVERIFY(tile->alignment() & Qt::AlignLeft);
        QVERIFY(tile->alignment() & Qt::AlignTop);
        QVERIFY(!tile->hasScaledContents());
        QCOMPARE(tile->palette().color(QPalette::Window),
                 colours.value(n, QGuiApplication::palette().color(QPalette::Base)));
        if (n == 25) {
            QCOMPARE(image, emblem.convertToFormat(image.format()));
            continue;
        }
        // The slice is the picture's square for the tile's home cell (both are decoded JPEGs, so a
        // little leeway).
        const QImage slice = picture.copy((n - 1) % 5 * 68, (n - 1) / 5 * 68, 68, 68);
        QVERIFY2(meanDifference(image, slice) < 6, qPrintable(QStringLiteral("Picture%1 is not its slice").arg(n)));
    }
}

void BoardTest::ownPictureTiles_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("side");
    QTest::newRow("100 %") << 1.0 << 325;
    QTest::newRow("150 %") << 1.5 << 488;
    QTest::newRow("200 %") << 2.0 << 650;
}

void BoardTest::ownPictureTiles()
{
    QFETCH(qreal, dpr);
    QFETCH(int, side);
    QCOMPARE(ownPictureSide(dpr), side);
    QImage square = cellSquare(side);
    square.setDevicePixelRatio(dpr);
    Companions companions;
    ScriptedRandom random{{0.5}};
    Form1 board(companions, random, OwnPicture{square, QStringLiteral("mare.jpg")});
    QCOMPARE(board.objectName(), QStringLiteral("Form1"));
    QCOMPARE(board.accessibleName(), QStringLiteral("Tabellone: la tua immagine, mare.jpg"));
    for (int n = 1; n < 25; ++n) {
        // Each tile is its own cell of the square, at the screen's ratio, covering its whole box.
        const QImage image = imageOf(board.Picture(n));
        QCOMPARE(image.devicePixelRatio(), dpr);
        QVERIFY(image.deviceIndependentSize().width() >= 65 && image.deviceIndependentSize().height() >= 65);
        const int column = (n - 1) % 5, row = (n - 1) / 5;
        // A pixel in from its edges: at 150 % a cell's edge falls inside a screen pixel.
        const int last = int(65 * dpr) - 2;
        for (const QPoint p : {QPoint(1, 1), QPoint(last, 1), QPoint(1, last), QPoint(last, last)})
            QCOMPARE(image.pixel(p), cellColour(column, row));
    }
    // The gap tile shows the emblem, as on the built-in boards, at the board's own ratio.
    QCOMPARE(imageOf(board.Picture(25)), tileImage(BoardPicture::A, 25, board.devicePixelRatioF()).toImage());
}

void BoardTest::bothBoardsShareAllButTheSlices()
{
    BoardUnderTest<Form1> one;
    Form1 &a = one.board;
    Form4 b(one.companions, one.random);
    QCOMPARE(a.objectName(), QStringLiteral("Form1"));
    QCOMPARE(b.objectName(), QStringLiteral("Form4"));
    QCOMPARE(imageOf(a.Picture(25)), imageOf(b.Picture(25)));
    for (int n = 1; n <= 24; ++n)
        QVERIFY2(imageOf(a.Picture(n)) != imageOf(b.Picture(n)), qPrintable(QString::number(n)));
    QCOMPARE(imageOf(b.Picture(21)).size(), QSize(68, 67));
    QCOMPARE(imageOf(b.Picture(20)).size(), QSize(68, 68));
    QCOMPARE(a.Command1()->text(), b.Command1()->text());
    QCOMPARE(a.windowTitle(), b.windowTitle());
    QCOMPARE(a.geometry(), b.geometry());
}

void BoardTest::windowAndButtonLayout()
{
    BoardUnderTest<Form1> t;
    QCOMPARE(t.board.windowTitle(), QStringLiteral("Trevalo"));
    QCOMPARE(t.board.geometry(), QRect(61, 87, 325, 350));
    QCOMPARE(t.board.minimumSize(), t.board.maximumSize());
    QVERIFY(!(t.board.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(t.board.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(t.board.windowIcon().availableSizes().value(0), QSize(32, 32));

    QPushButton *button = t.board.Command1();
    QCOMPARE(button->text(), QStringLiteral("NUOVA PARTITA"));
    QCOMPARE(button->geometry(), QRect(0, 325, 325, 25));
    QCOMPARE(button->palette().color(QPalette::Button), QColor(255, 0, 0));
    QCOMPARE(button->font().families().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(button->font().pointSizeF(), 14.25);
    QCOMPARE(button->font().weight(), QFont::Bold);
    QVERIFY(!button->font().italic() && !button->font().underline() && !button->font().strikeOut());

    // Tab order: the tiles in number order, then the button.
    QWidget *w = t.board.Picture(1);
    for (int n = 2; n <= 25; ++n) {
        w = w->nextInFocusChain();
        QCOMPARE(w, t.board.Picture(n));
    }
    QCOMPARE(w->nextInFocusChain(), button);

    // Nothing to see but the 25 tiles and the button: the screen reader's announcer has no size.
    int seen = 0;
    for (const QWidget *child : t.board.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        seen += !child->geometry().isEmpty();
    QCOMPARE(seen, 26);
}

void BoardTest::onlyTheGapTakesDrops()
{
    BoardUnderTest<Form1> t;
    for (int n = 1; n <= 25; ++n)
        QCOMPARE(t.board.Picture(n)->acceptDrops(), n == 25);
    QVERIFY(!t.board.acceptDrops());
    QVERIFY(!t.board.Command1()->acceptDrops());
}

void BoardTest::dropHandler_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("moves");
    // The gap stands in the centre, where tile 13 belongs.
    QTest::newRow("left neighbour") << 12 << true;
    QTest::newRow("lower neighbour") << 18 << true;
    QTest::newRow("diagonal") << 19 << false;
    QTest::newRow("two away") << 3 << false;
}

void BoardTest::dropHandler()
{
    QFETCH(int, source);
    QFETCH(bool, moves);
    BoardUnderTest<Form4> t;
    arrange(t.board, gapTradedWith(2, 2));
    const QRect gapBefore = t.board.Picture(25)->geometry();
    const QRect sourceBefore = t.board.Picture(source)->geometry();

    // Through the gap tile's own drop signal, as a real drop raises it.
    emit t.board.Picture(25)->DragDrop(t.board.Picture(source));

    QCOMPARE(t.board.Picture(25)->geometry(), moves ? sourceBefore : gapBefore);
    QCOMPARE(t.board.Picture(source)->geometry(), moves ? gapBefore : sourceBefore);
}

void BoardTest::loadShowsCompanionsThenShuffles()
{
    Companions companions;
    ProgramRandom random;
    Form1 board(companions, random);
    board.show();
    QVERIFY(companions.hasReference() && companions.reference().isVisible());
    QVERIFY(companions.hasCounter() && companions.counter().isVisible());
    QCOMPARE(companions.counter().Label1().text(), QStringLiteral("0"));
    QVERIFY(companions.counter().Timer1().isActive());
    QCOMPARE(companions.reference().Picture().toImage(),
             QImage(QStringLiteral(":/reference.jpg")).convertToFormat(QImage::Format_RGB32));
    QVERIFY(arrangementOf(board) != homeArrangement());

    // Later shows are no new load.
    const Arrangement shuffled = arrangementOf(board);
    board.hide();
    board.show();
    QCOMPARE(arrangementOf(board), shuffled);
}

void BoardTest::scoreMessage_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 seconds") << "0"
                               << "Complimenti! Hai realizzato 10000 punti";
    QTest::newRow("12 seconds") << "12"
                                << "Complimenti! Hai realizzato 9880 punti";
    QTest::newRow("1000 seconds") << "1000"
                                  << "Complimenti! Hai realizzato 0 punti";
    QTest::newRow("1234 seconds") << "1234"
                                  << "Complimenti! Hai realizzato -2340 punti";
}

void BoardTest::scoreMessage()
{
    QFETCH(QString, count);
    QFETCH(QString, text);
    BoardUnderTest<Form4> t;
    t.board.show();
    arrange(t.board, gapTradedWith(4, 3));
    t.counter().Label1().setText(count);

    MessageBoxCatcher catcher;
    t.board.Picture25_DragDrop(t.board.Picture(20));
    QCOMPARE(catcher.messages().size(), 1);
    const CaughtMessage &message = catcher.messages().first();
    QCOMPARE(message.text, text);
    QCOMPARE(message.title, QStringLiteral("trevalo"));
    QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(message.icon, QMessageBox::NoIcon);
}

void BoardTest::winStopsTheCounterAndShowsTheScore()
{
    BoardUnderTest<Form1> t;
    t.board.show();
    Form3 &counter = t.counter();
    arrange(t.board, gapTradedWith(3, 4));
    counter.Label1().setText(QStringLiteral("42"));

    MessageBoxCatcher catcher([&] { return counter.Timer1().isActive(); });
    t.board.Picture25_DragDrop(t.board.Picture(24));
    QVERIFY(isRestored(t.board));
    QCOMPARE(catcher.messages().size(), 1);
    const CaughtMessage message = catcher.messages().first();
    QCOMPARE(message.title, QStringLiteral("trevalo"));
    QCOMPARE(message.text, QStringLiteral("Complimenti! Hai realizzato 9580 punti"));
    QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QVERIFY(message.modal);
    QVERIFY(!message.counterRunning);
    QVERIFY(!counter.Timer1().isActive());
    QCOMPARE(counter.Label1().text(), QStringLiteral("42"));

    // A drop that moves nothing on the restored board says it again, with the same score.
    t.board.Picture25_DragDrop(t.board.Picture(1));
    QCOMPARE(catcher.messages().size(), 2);
    QCOMPARE(catcher.messages().last().text, message.text);

    // Out and back in: no message on the way out, the same one on the way back.
    t.board.Picture25_DragDrop(t.board.Picture(20));
    QCOMPARE(catcher.messages().size(), 2);
    t.board.Picture25_DragDrop(t.board.Picture(20));
    QCOMPARE(catcher.messages().size(), 3);
    QCOMPARE(catcher.messages().last().text, message.text);

    // A new game after the win starts from zero and counts again.
    t.board.Command1()->click();
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
    QVERIFY(counter.Timer1().isActive());
}

void BoardTest::unrestoredBoardShowsNothing()
{
    BoardUnderTest<Form1> t;
    t.board.show();
    Arrangement cells = homeArrangement();
    std::swap(cells[0], cells[1]); // Picture1 and Picture2 in each other's cells
    arrange(t.board, cells);

    MessageBoxCatcher catcher;
    t.board.Picture25_DragDrop(t.board.Picture(24));
    t.board.Picture25_DragDrop(t.board.Picture(24));
    QTest::qWait(100);
    QVERIFY(catcher.messages().isEmpty());
    QVERIFY(t.counter().Timer1().isActive());
}

void BoardTest::newGameShufflesWhereTheBoardStands()
{
    // Every exchange of a tile with itself: what the board shows after a new game is where it stood.
    BoardUnderTest<Form1> t;
    t.board.show();
    // Two exchanges, and the gap two cells from home: a board drops can still solve, so the shuffle
    // has no parity to mend.
    Arrangement midGame = gapTradedWith(2, 4);
    std::swap(midGame[0], midGame[1]);
    arrange(t.board, midGame);
    Form3 &counter = t.counter();
    counter.Label1().setText(QStringLiteral("17"));

    t.board.Command1()->click();
    QCOMPARE(arrangementOf(t.board), midGame);
    QCOMPARE(t.random.seeds().size(), size_t(2)); // the load's shuffle, then the new game's
    QCOMPARE(t.random.draws(), 2 * 2 * 200);
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
    QVERIFY(counter.Timer1().isActive());

    t.board.Command1()->click();
    t.board.Command1()->click();
    QCOMPARE(t.random.seeds().size(), size_t(4));
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
}

void BoardTest::enterStartsANewGame()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    t.counter().Label1().setText(QStringLiteral("8"));
    QTest::keyClick(&t.board, Qt::Key_Return);
    QCOMPARE(t.counter().Label1().text(), QStringLiteral("0"));
    QCOMPARE(t.random.seeds().size(), size_t(2));
}

void BoardTest::spaceDropsTheFocusedTile_data()
{
    QTest::addColumn<Cell>("pressed");
    QTest::addColumn<bool>("moves");
    // The gap tile stands on the centre cell.
    QTest::newRow("neighbour left") << Cell{1, 2} << true;
    QTest::newRow("neighbour below") << Cell{2, 3} << true;
    QTest::newRow("diagonal") << Cell{3, 3} << false;
    QTest::newRow("two away") << Cell{2, 0} << false;
    QTest::newRow("the gap tile itself") << Cell{2, 2} << false;
}

void BoardTest::spaceDropsTheFocusedTile()
{
    QFETCH(Cell, pressed);
    QFETCH(bool, moves);
    BoardUnderTest<Form1> t;
    t.board.show();
    arrange(t.board, gapTradedWith(2, 2));
    const Arrangement before = arrangementOf(t.board);
    const int tile = before[pressed];

    MessageBoxCatcher catcher;
    QTest::keyClick(t.board.Picture(tile), Qt::Key_Space);

    Arrangement expected = before;
    if (moves)
        trade(expected, {2, 2}, pressed);
    QCOMPARE(arrangementOf(t.board), expected);
    QVERIFY(catcher.messages().isEmpty());
}

Q_DECLARE_METATYPE(Qt::Key)

void BoardTest::arrowKeysSlideIntoTheGap_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Cell>("mover");
    QTest::newRow("left") << Qt::Key_Left << Cell{3, 2};
    QTest::newRow("right") << Qt::Key_Right << Cell{1, 2};
    QTest::newRow("up") << Qt::Key_Up << Cell{2, 3};
    QTest::newRow("down") << Qt::Key_Down << Cell{2, 1};
}

void BoardTest::arrowKeysSlideIntoTheGap()
{
    QFETCH(Qt::Key, key);
    QFETCH(Cell, mover);
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    arrange(t.board, gapTradedWith(2, 2));
    Arrangement expected = arrangementOf(t.board);
    trade(expected, {2, 2}, mover);

    // Wherever the focus is: on a tile, or on the button, whose own use of arrows gives way.
    t.board.Command1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(&t.board, key);
    QCOMPARE(arrangementOf(t.board), expected);
    QVERIFY(t.board.Command1()->hasFocus());
}

void BoardTest::keyboardWinShowsTheScore()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    Form3 &counter = t.counter();
    arrange(t.board, gapTradedWith(3, 4)); // Picture24 stands right of the gap
    counter.Label1().setText(QStringLiteral("12"));

    MessageBoxCatcher catcher([&] { return counter.Timer1().isActive(); });
    QTest::keyClick(&t.board, Qt::Key_Left);
    QVERIFY(isRestored(t.board));
    QCOMPARE(catcher.messages().size(), 1);
    QCOMPARE(catcher.messages().first().text, QStringLiteral("Complimenti! Hai realizzato 9880 punti"));
    QVERIFY(!catcher.messages().first().counterRunning);
    QVERIFY(!counter.Timer1().isActive());

    // At the edge nothing moves, and with no drop there is no check and no message.
    QTest::keyClick(&t.board, Qt::Key_Left);
    QVERIFY(isRestored(t.board));
    QCOMPARE(catcher.messages().size(), 1);
}

QTEST_MAIN(BoardTest)
#include "tst_board.moc"
