// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board window offscreen: its tiles and button, the drop handler, the win and the new game.
#include "boardfixture.h"
#include "boardimages.h"
#include "boardundertest.h"
#include "droprule.h"
#include "form2.h"
#include "imagecompare.h"
#include "keymoves.h"
#include "messageboxcatcher.h"
#include "movehistory.h"
#include "pausepanel.h"
#include "plainboard.h"
#include "programrandom.h"
#include "randomboard.h"
#include "solvedcheck.h"
#include "solver.h"
#include "spokenlines.h"
#include "tileslide.h"
#include "tilewidget.h"
#include "words.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

namespace {

QImage imageOf(const TileWidget *tile) { return tile->pixmap().toImage(); }

// A player's square in device pixels at ratio dpr: 25 cells of distinct colours.
QRgb cellColour(int column, int row) { return qRgb(30 + column * 30, 30 + row * 30, 230 - (column + row) * 15); }
// A square painted cell by cell for a grid of columns a side.
QImage cellSquare(int side, int columns = 5)
{
    QImage square(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            square.setPixel(x, y, cellColour(x * columns / side, y * columns / side));
    return square;
}

// The tiles away from home, as "tile:cell" pairs in tile order (cells from 0); "" on a restored board.
QString awayFromHome(const TileBoard &board)
{
    QStringList away;
    const Grid grid = board.grid();
    for (int n = 1; n <= grid.tileCount(); ++n) {
        const int cell = grid.index(cellOf(board, n));
        if (cell != n - 1)
            away << QStringLiteral("%1:%2").arg(n).arg(cell);
    }
    return away.join(' ');
}

// Arranges board as the restored board after the gap has walked the given steps (l, r, u, d: to its
// left, right, up, down), each a move; false if a step leaves the board.
bool arrangeByGapWalk(TileBoard &board, const QString &steps)
{
    PlainBoard walked;
    const QHash<QChar, Slide> toward = {{'l', Slide::Left}, {'r', Slide::Right}, {'u', Slide::Up}, {'d', Slide::Down}};
    for (QChar step : steps) {
        const int tile = tileToward(walked, kClassic.gapTile(), toward.value(step));
        if (!tile || !dropOnGap(walked.tile(kClassic.gapTile()), walked.tile(tile)))
            return false;
    }
    arrange(board, arrangementOf(walked));
    return true;
}

// A board of the player's own picture, its square of the classic side as the menu reads it, from a
// picture of shorterSide pixels; a shuffle that leaves every deal at home.
struct OwnBoardUnderTest
{
    explicit OwnBoardUnderTest(int shorterSide = 2000, Grid grid = kClassic)
        : board(companions, random, OwnPicture{cellSquare(325), QStringLiteral("mare.jpg"), grid, shorterSide})
    { }
    bool showActive()
    {
        board.show();
        board.activateWindow();
        return QTest::qWaitForWindowActive(&board);
    }

    Form3 &counter() { return companions.counter(); }

    Companions companions;
    ScriptedRandom random{{0.5}};
    Form1 board;
};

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
    void onlyTheTilesTakeDrops();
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
    void history_data();
    void history();
    void undoOntoTheWholePictureShowsTheScore();
    void boardHistory_data();
    void boardHistory();
    void moveCountInTheCaption();
    void hintsAloneRestoreTheBoard();
    void solveRestoresWithoutAScore();
    void aKeyOrAClickStopsTheSolve();
    void keyMovesSlideAndDropsLand();
    void oneStarDuringASlide();
    void clickSlidesARow_data();
    void clickSlidesARow();
    void refusalsAreSeen_data();
    void refusalsAreSeen();
    void pauseCoversAndStops();
    void scoreBoxIgnoresEarlyKeys();
    void newGameAtAnotherSize();
    void sizeKeys_data();
    void sizeKeys();
    void sizeMenu();
    void everySizePlays_data();
    void everySizePlays();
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
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("cell"); // pixels at 100 %
    QTest::newRow("100 %") << 5 << 1.0 << 325 << 65;
    QTest::newRow("150 %") << 5 << 1.5 << 488 << 65;
    QTest::newRow("200 %") << 5 << 2.0 << 650 << 65;
    QTest::newRow("3 x 3, 100 %") << 3 << 1.0 << 324 << 108;
    QTest::newRow("3 x 3, 200 %") << 3 << 2.0 << 648 << 108;
    // 121.5 screen pixels a cell: one more than 486, so that the last tiles cover their boxes.
    QTest::newRow("4 x 4, 150 %") << 4 << 1.5 << 487 << 81;
    QTest::newRow("8 x 8, 100 %") << 8 << 1.0 << 320 << 40;
    QTest::newRow("8 x 8, 150 %") << 8 << 1.5 << 480 << 40;
    QTest::newRow("8 x 8, 200 %") << 8 << 2.0 << 640 << 40;
}

void BoardTest::ownPictureTiles()
{
    QFETCH(int, columns);
    QFETCH(qreal, dpr);
    QFETCH(int, side);
    QFETCH(int, cell);
    const Grid grid = gridOf(columns);
    QCOMPARE(grid.cellPixels(), cell);
    QCOMPARE(ownPictureSide(grid, dpr), side);
    QImage square = cellSquare(side, columns);
    square.setDevicePixelRatio(dpr);
    Companions companions;
    ScriptedRandom random{{0.5}};
    Form1 board(companions, random, OwnPicture{square, QStringLiteral("mare.jpg"), grid});
    QCOMPARE(board.objectName(), QStringLiteral("Form1"));
    QCOMPARE(board.accessibleName(), QStringLiteral("Tabellone: la tua immagine, mare.jpg"));
    for (int n = 1; n < grid.gapTile(); ++n) {
        // Each tile is its own cell of the square, at the screen's ratio, covering its whole box.
        const QImage image = imageOf(board.Picture(n));
        QCOMPARE(image.devicePixelRatio(), dpr);
        QCOMPARE(board.Picture(n)->size(), QSize(cell, cell));
        QVERIFY(image.deviceIndependentSize().width() >= cell && image.deviceIndependentSize().height() >= cell);
        const int column = (n - 1) % columns, row = (n - 1) / columns;
        // A pixel in from its edges: at 150 % a cell's edge falls inside a screen pixel.
        const int last = int(cell * dpr) - 2;
        for (const QPoint p : {QPoint(1, 1), QPoint(last, 1), QPoint(1, last), QPoint(last, last)})
            QCOMPARE(image.pixel(p), cellColour(column, row));
    }
    // The gap tile shows the emblem, as on the built-in boards, at the board's own ratio, drawn to
    // cover its cell.
    const QImage emblem = imageOf(board.Picture(grid.gapTile()));
    QVERIFY(emblem.deviceIndependentSize().width() >= cell);
    QCOMPARE(emblem.devicePixelRatio(), board.devicePixelRatioF());
    if (grid == kClassic)
        QCOMPARE(emblem, tileImage(BoardPicture::A, 25, board.devicePixelRatioF()).toImage());
    else
        QVERIFY(meanDifference(emblem.scaled(68, 68, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                               tileImage(BoardPicture::A, 25, 1).toImage())
                < 12);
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
    // The caption keeps the program's name first, and the game's moves after it.
    QCOMPARE(t.board.windowTitle(), QStringLiteral("Trevalo — 0 mosse"));
    QCOMPARE(t.board.accessibleName(), QStringLiteral("Trevalo"));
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

void BoardTest::onlyTheTilesTakeDrops()
{
    // The gap takes the other tiles; each other tile only itself, as a click (the real display's
    // drag test drags them).
    BoardUnderTest<Form1> t;
    for (int n = 1; n <= 25; ++n)
        QVERIFY(t.board.Picture(n)->acceptDrops());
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

namespace {

// The counter as the history sees it, with no window.
struct PlainClock : GameClock
{
    double counted = 0;
    bool counting = true;
    double seconds() const override { return counted; }
    void setSeconds(double seconds) override { counted = seconds; }
    bool isCounting() const override { return counting; }
    void setCounting(bool on) override { counting = on; }
};

// A board in memory that a new game can deal at another size: made anew, every tile at home.
struct PlainSizes : GridChanger
{
    explicit PlainSizes(PlainBoard &board)
        : board(board)
    { }
    void changeGrid(Grid grid) override { board = PlainBoard(grid); }
    PlainBoard &board;
};

} // namespace

void BoardTest::history_data()
{
    // Steps: a tile's number plays it; "undo", "redo"; "tick" counts 10 s; "deal" is a new game
    // dealing the board with the gap traded for the tile on cell 12; "solve a b ..." and
    // "click a b ..." play those tiles as one step, a solve's or a click's; "size N" a new game at
    // N x N, the gap traded with the tile left of it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // the board after each step: tiles away from home
    QTest::addColumn<int>("moves");            // the game's moves at the end
    QTest::addColumn<double>("seconds");       // and its counter
    QTest::addColumn<bool>("counting");
    QTest::addColumn<bool>("givenUp");
    // From the restored board, the gap in the bottom-right cell (24).
    QTest::newRow("move, undo, redo") << QStringList{"24", "undo", "redo"}
                                      << QStringList{"24:24 25:23", "", "24:24 25:23"} << 3 << 0.0 << true << false;
    QTest::newRow("two back, one again") << QStringList{"24", "19", "undo", "undo", "redo"}
                                         << QStringList{"24:24 25:23", "19:23 24:24 25:18", "24:24 25:23", "",
                                                        "24:24 25:23"}
                                         << 5 << 0.0 << true << false;
    QTest::newRow("a new move ends what was undone")
            << QStringList{"24", "undo", "20", "redo"} << QStringList{"24:24 25:23", "", "20:24 25:19", "20:24 25:19"}
            << 3 << 0.0 << true << false;
    QTest::newRow("nothing to undo") << QStringList{"undo", "redo"} << QStringList{"", ""} << 0 << 0.0 << true << false;
    QTest::newRow("a tile away from the gap is no move")
            << QStringList{"1", "undo"} << QStringList{"", ""} << 0 << 0.0 << true << false;
    QTest::newRow("the gap is no move") << QStringList{"25"} << QStringList{""} << 0 << 0.0 << true << false;
    QTest::newRow("a new game taken back: the game before, as it was")
            << QStringList{"24", "tick", "deal", "tick", "undo"}
            << QStringList{"24:24 25:23", "24:24 25:23", "13:24 25:12", "13:24 25:12", "24:24 25:23"} << 1 << 10.0
            << true << false;
    QTest::newRow("a new game made again: its own time kept")
            << QStringList{"24", "deal", "tick", "undo", "tick", "redo"}
            << QStringList{"24:24 25:23", "13:24 25:12", "13:24 25:12", "24:24 25:23", "24:24 25:23", "13:24 25:12"}
            << 0 << 10.0 << true << false;
    QTest::newRow("the history runs across games")
            << QStringList{"24", "deal", "14", "undo", "undo", "undo"}
            << QStringList{"24:24 25:23", "13:24 25:12", "13:24 14:12 25:13", "13:24 25:12", "24:24 25:23", ""} << 2
            << 0.0 << true << false;
    QTest::newRow("a solve is one step, and stays given up")
            << QStringList{"24", "19", "tick", "solve 19 24", "undo"}
            << QStringList{"24:24 25:23", "19:23 24:24 25:18", "19:23 24:24 25:18", "", "19:23 24:24 25:18"} << 2
            << 10.0 << true << true;
    QTest::newRow("a solve made again stops the counter")
            << QStringList{"24", "solve 24", "undo", "redo"} << QStringList{"24:24 25:23", "", "24:24 25:23", ""} << 2
            << 0.0 << false << true;
    QTest::newRow("a new game after a solve scores again")
            << QStringList{"24", "solve 24", "deal"} << QStringList{"24:24 25:23", "", "13:24 25:12"} << 0 << 0.0
            << true << false;
    QTest::newRow("a new game at 3 x 3, taken back: the 5 x 5 game as it was")
            << QStringList{"24", "tick", "size 3", "8", "tick", "undo", "undo"}
            << QStringList{"24:24 25:23", "24:24 25:23", "8:8 9:7", "", "", "8:8 9:7", "24:24 25:23"} << 1 << 10.0
            << true << false;
    QTest::newRow("at 8 x 8 and back again, made again")
            << QStringList{"size 8", "63", "undo", "undo", "redo", "redo", "size 3", "undo", "undo", "redo"}
            << QStringList{"63:63 64:62", "", "63:63 64:62", "", "63:63 64:62", "", "8:8 9:7", "", "63:63 64:62", ""}
            << 5 << 0.0 << true << false;
    QTest::newRow("a click's row is one step, each tile a move")
            << QStringList{"click 24 23 22 21", "undo"} << QStringList{"21:21 22:22 23:23 24:24 25:20", ""} << 8 << 0.0
            << true << false;
}

void BoardTest::history()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(int, moves);
    QFETCH(double, seconds);
    QFETCH(bool, counting);
    QFETCH(bool, givenUp);
    PlainBoard board;
    PlainClock clock;
    PlainSizes sizes(board);
    MoveHistory history(board, clock, &sizes);
    PlainBoard dealt;
    arrange(dealt, gapTradedWith(2, 2));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QStringList words = steps[i].split(' ');
        const QString &step = words.first();
        if (step == "undo")
            history.undo();
        else if (step == "redo")
            history.redo();
        else if (step == "tick")
            clock.counted += 10;
        else if (step == "deal")
            history.newGame(cellsOf(dealt));
        else if (step == "size") {
            const Grid grid = gridOf(words.at(1).toInt());
            PlainBoard deal(grid);
            const Cell gap = grid.home(grid.gapTile());
            arrange(deal, gapTradedWith(gap.column - 1, gap.row, grid));
            history.newGame(grid, cellsOf(deal));
        } else if (step == "solve" || step == "click") {
            step == "solve" ? history.beginSolve() : history.beginMoves();
            for (const QString &tile : words.mid(1))
                QVERIFY(history.play(tile.toInt()));
            step == "solve" ? history.endSolve() : history.endMoves();
        } else
            history.play(step.toInt());
        QVERIFY2(awayFromHome(board) == expected[i],
                 qPrintable(QStringLiteral("after %1: %2").arg(steps[i], awayFromHome(board))));
    }
    QCOMPARE(history.movesMade(), moves);
    QCOMPARE(clock.counted, seconds);
    QCOMPARE(clock.counting, counting);
    QCOMPARE(history.givenUp(), givenUp);
}

void BoardTest::undoOntoTheWholePictureShowsTheScore()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    t.counter().Label1().setText(QStringLiteral("30"));
    MessageBoxCatcher catcher;
    QTest::keyClick(&t.board, Qt::Key_Right); // 24 into the gap, out of the restored picture
    QVERIFY(!isRestored(t.board));
    QVERIFY(catcher.messages().isEmpty());

    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(isRestored(t.board));
    QCOMPARE(catcher.messages().size(), 1);
    QCOMPARE(catcher.messages().first().text, QStringLiteral("Complimenti! Hai realizzato 9700 punti"));
    QVERIFY(!t.counter().Timer1().isActive());

    // Made again, the move leaves the picture; undone once more, the same score. (Offscreen, the
    // board is not given the keyboard back when the box closes, as a window manager gives it.)
    QVERIFY(t.showActive());
    QTest::keyClick(&t.board, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!isRestored(t.board));
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(catcher.messages().size(), 2);
    QCOMPARE(catcher.messages().last().text, catcher.messages().first().text);
    // Nothing left to take back: nothing moves and nothing is shown.
    QVERIFY(t.showActive());
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(catcher.messages().size(), 2);
    QCOMPARE(t.board.movesMade(), 4);
    QCOMPARE(t.counter().toolTip(), QStringLiteral("Mosse: 4"));
}

void BoardTest::boardHistory_data()
{
    // From the board a gap walk (l, r, u, d) leaves, with the counter at seconds: keys pressed on the
    // board, "new game" (a click on NUOVA PARTITA), "wait solve" (until the solve ends), "wait
    // moves N" (until N moves are made), "wait N" (milliseconds).
    QTest::addColumn<QString>("walk");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("board"); // where it ends: "as walked", "restored" or "elsewhere"
    QTest::addColumn<int>("counted");   // at least this on the counter; -1, exactly the seconds
    QTest::addColumn<bool>("counting");
    QTest::addColumn<int>("moves"); // -1: not checked
    QTest::addColumn<int>("messages");
    QTest::newRow("new game, then Ctrl+Z")
            << "uu" << 30 << QStringList{"Down", "Up", "new game", "ctrl+z"} << "as walked" << -1 << true << 2 << 0;
    QTest::newRow("solve, then Ctrl+Z") << "uulldrdl" << 25 << QStringList{"r", "wait solve", "ctrl+z"} << "as walked"
                                        << -1 << true << 0 << 0;
    QTest::newRow("the winning move undone: the counter runs on")
            << "l" << 40 << QStringList{"Left", "ctrl+z", "wait 1200"} << "as walked" << 41 << true << 2 << 1;
    QTest::newRow("the winning move made again: a score for the seconds now")
            << "l" << 40 << QStringList{"Left", "ctrl+z", "wait 1200", "ctrl+y"} << "restored" << 41 << false << 3 << 2;
    QTest::newRow("Ctrl+Z during a solve only stops it")
            << "uuulllldrrrdlluurrdd" << 0 << QStringList{"r", "wait moves 2", "ctrl+z"} << "elsewhere" << -1 << false
            << -1 << 0;
    QTest::newRow("Ctrl+Y during a solve only stops it")
            << "uuulllldrrrdlluurrdd" << 0 << QStringList{"r", "wait moves 2", "ctrl+y"} << "elsewhere" << -1 << false
            << -1 << 0;
    QTest::newRow("R twice: restored at once")
            << "uuulllldrrrdlluurrdd" << 7 << QStringList{"r", "r"} << "restored" << -1 << false << 20 << 0;
}

void BoardTest::boardHistory()
{
    QFETCH(QString, walk);
    QFETCH(int, seconds);
    QFETCH(QStringList, steps);
    QFETCH(QString, board);
    QFETCH(int, counted);
    QFETCH(bool, counting);
    QFETCH(int, moves);
    QFETCH(int, messages);
    BoardUnderTest<Form1> t;
    // Deals that move tiles, so that a new game taken back has something to put back.
    t.random = ScriptedRandom({0.13, 0.71, 0.42, 0.97, 0.05});
    QVERIFY(t.showActive());
    QVERIFY(arrangeByGapWalk(t.board, walk));
    const Arrangement walked = arrangementOf(t.board);
    t.counter().setSecondsCounted(seconds);
    MessageBoxCatcher catcher;
    const QHash<QString, QKeyCombination> keys = {
            {"Left", QKeyCombination(Qt::Key_Left)}, {"Up", QKeyCombination(Qt::Key_Up)},
            {"Down", QKeyCombination(Qt::Key_Down)}, {"r", QKeyCombination(Qt::Key_R)},
            {"ctrl+z", Qt::CTRL | Qt::Key_Z},        {"ctrl+y", Qt::CTRL | Qt::Key_Y}};
    for (const QString &step : steps) {
        if (step == "new game") {
            QTest::mouseClick(t.board.Command1(), Qt::LeftButton);
        } else if (step == "wait solve") {
            QTRY_VERIFY_WITH_TIMEOUT(!t.board.isSolving(), 10000);
        } else if (step.startsWith("wait moves")) {
            QTRY_VERIFY(t.board.movesMade() >= step.section(' ', 2).toInt());
        } else if (step.startsWith("wait")) {
            QTest::qWait(step.section(' ', 1).toInt());
        } else {
            // Offscreen, a closed box does not give the board the keyboard back, as a window manager does.
            QVERIFY(t.showActive());
            QTest::keyClick(&t.board, keys.value(step).key(), keys.value(step).keyboardModifiers());
        }
    }
    QVERIFY(!t.board.isSolving());
    const Arrangement ended = arrangementOf(t.board);
    if (board == "as walked")
        QCOMPARE(ended, walked);
    else if (board == "restored")
        QVERIFY(isRestored(t.board));
    else
        QVERIFY(ended != walked && !isRestored(t.board));
    if (counted < 0)
        QCOMPARE(t.counter().secondsCounted(), double(seconds));
    else
        QVERIFY2(t.counter().secondsCounted() >= counted, qPrintable(t.counter().Label1().text()));
    QCOMPARE(t.counter().Timer1().isActive(), counting);
    if (moves >= 0)
        QCOMPARE(t.board.movesMade(), moves);
    QCOMPARE(catcher.messages().size(), messages);
    // The score of the last message is for the seconds the counter stopped at.
    if (messages && !counting)
        QCOMPARE(catcher.messages().last().text, Shown::scoreMessage(t.counter().secondsCounted()));
    // Nothing more happens on its own.
    QTest::qWait(400);
    QCOMPARE(arrangementOf(t.board), ended);
}

void BoardTest::moveCountInTheCaption()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    arrange(t.board, gapTradedWith(2, 2));
    QTest::keyClick(&t.board, Qt::Key_Left);
    QCOMPARE(t.board.windowTitle(), QStringLiteral("Trevalo — 1 mossa"));
    QTest::keyClick(&t.board, Qt::Key_Up);
    QCOMPARE(t.board.windowTitle(), QStringLiteral("Trevalo — 2 mosse"));
    QCOMPARE(t.counter().toolTip(), QStringLiteral("Mosse: 2"));
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.board.windowTitle(), QStringLiteral("Trevalo — 3 mosse"));
    t.board.Command1()->click();
    QCOMPARE(t.board.windowTitle(), QStringLiteral("Trevalo — 0 mosse"));
    // The counter's tooltip shows while the board has the keyboard.
    QVERIFY(t.counter().testAttribute(Qt::WA_AlwaysShowToolTips));
}

void BoardTest::hintsAloneRestoreTheBoard()
{
    BoardUnderTest<Form4> t;
    QVERIFY(t.showActive());
    QVERIFY(arrangeByGapWalk(t.board, "luuldlurrulldddlurrd"));
    const std::optional<Plan> plan = planToRestore(t.board);
    QVERIFY(plan);
    MessageBoxCatcher catcher;
    int hints = 0;
    while (catcher.messages().isEmpty() && hints < 200) {
        QTest::keyClick(&t.board, Qt::Key_H);
        ++hints;
        auto *hinted = qobject_cast<TileWidget *>(QApplication::focusWidget());
        QVERIFY(hinted && hinted->showsHint());
        QTest::keyClick(hinted, Qt::Key_Space);
    }
    QVERIFY(isRestored(t.board));
    QCOMPARE(catcher.messages().size(), 1);
    // Each hint was the next move of a plan kept while the player followed it, or of a shorter one.
    QVERIFY2(hints <= int(plan->size()),
             qPrintable(QStringLiteral("%1 hints, %2 moves planned").arg(hints).arg(plan->size())));
}

void BoardTest::solveRestoresWithoutAScore()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    QVERIFY(arrangeByGapWalk(t.board, "uulldrdl"));
    t.counter().Label1().setText(QStringLiteral("25"));
    MessageBoxCatcher catcher;
    QTest::keyClick(&t.board, Qt::Key_R);
    QVERIFY(t.board.isSolving());
    QVERIFY(!t.counter().Timer1().isActive()); // given up: the count stands

    QTRY_VERIFY_WITH_TIMEOUT(isRestored(t.board) && !t.board.isSolving(), 5000);
    QTest::qWait(100);
    QVERIFY(catcher.messages().isEmpty());
    QCOMPARE(t.counter().Label1().text(), QStringLiteral("25"));
    QCOMPARE(t.board.movesMade(), 8); // the walk back

    // Taken back, all of it at once; nothing this game does scores any more.
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!isRestored(t.board));
    QTest::keyClick(&t.board, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(isRestored(t.board));
    QVERIFY(catcher.messages().isEmpty());

    // A new game counts and scores again.
    t.board.Command1()->click();
    QVERIFY(t.counter().Timer1().isActive());
    arrange(t.board, gapTradedWith(3, 4));
    QTest::keyClick(&t.board, Qt::Key_Left);
    QCOMPARE(catcher.messages().size(), 1);
}

void BoardTest::aKeyOrAClickStopsTheSolve()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    QVERIFY(arrangeByGapWalk(t.board, "uuulllldrrrdlluurrdd"));
    const Arrangement before = arrangementOf(t.board);
    SpokenLines lines;
    QTest::keyClick(&t.board, Qt::Key_R);
    QTRY_VERIFY(t.board.movesMade() >= 2);
    // The key stops the play where it stands, and does nothing else: no arrow move.
    QTest::keyClick(&t.board, Qt::Key_Left);
    QVERIFY(!t.board.isSolving());
    const Arrangement stopped = arrangementOf(t.board);
    const int moves = t.board.movesMade();
    QTest::qWait(400);
    QCOMPARE(arrangementOf(t.board), stopped);
    QCOMPARE(t.board.movesMade(), moves);
    QVERIFY(!isRestored(t.board));
    QCOMPARE(lines.said().count(QStringLiteral("Soluzione fermata")), 1);
    // The next key acts as always: the solve, all of it, taken back.
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(arrangementOf(t.board), before);
    QCOMPARE(t.board.movesMade(), 0);

    // A click stops it too, and then does what it always does: here, a new game, said once.
    QTest::keyClick(&t.board, Qt::Key_R);
    QTRY_VERIFY(t.board.movesMade() >= 3);
    QTest::mouseClick(t.board.Command1(), Qt::LeftButton);
    QVERIFY(!t.board.isSolving());
    QCOMPARE(t.board.movesMade(), 0);
    QCOMPARE(t.counter().Label1().text(), QStringLiteral("0"));
    QVERIFY(t.counter().Timer1().isActive());
    QCOMPARE(lines.said().count(QStringLiteral("Soluzione fermata")), 2);
    QCOMPARE(lines.said().filter(QStringLiteral("Nuova partita")).size(), 1);
    // The click left the keyboard on the tiles.
    QVERIFY(qobject_cast<TileWidget *>(QApplication::focusWidget()));
}

void BoardTest::keyMovesSlideAndDropsLand()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    QVERIFY(!t.board.slide().slides()); // offscreen, as in every other test
    t.board.slide().setForced(true);
    arrange(t.board, gapTradedWith(2, 2));

    // The tiles stand in their new cells at once; the slide only draws the way there.
    QTest::keyClick(&t.board, Qt::Key_Left);
    QCOMPARE(t.board.Picture(14)->pos(), QPoint(130, 130));
    QVERIFY(t.board.slide().isRunning());
    QCOMPARE(t.board.slide().geometry(), QRect(130, 130, 130, 65));
    QTRY_VERIFY(!t.board.slide().isRunning());
    QVERIFY(t.board.slide().geometry().isEmpty());

    // Any key ends a slide before it acts.
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(t.board.slide().isRunning());
    QTest::keyClick(&t.board, Qt::Key_Tab);
    QVERIFY(!t.board.slide().isRunning());

    // A tile carried by the mouse lands where it is dropped.
    t.board.Picture25_DragDrop(t.board.Picture(14));
    QCOMPARE(t.board.Picture(14)->pos(), QPoint(130, 130));
    QVERIFY(!t.board.slide().isRunning());
}

void BoardTest::oneStarDuringASlide()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    t.board.slide().setForced(true);
    arrange(t.board, gapTradedWith(2, 2));
    QTest::keyClick(&t.board, Qt::Key_Left); // the tile on (3, 2) into the gap on (2, 2)
    QCOMPARE(t.board.slide().geometry(), QRect(130, 130, 130, 65));
    auto *animation = t.board.slide().findChild<QVariantAnimation *>(QStringLiteral("SlideAnimation"));
    QVERIFY(animation);
    animation->pause();
    animation->setCurrentTime(10); // a quarter of the way
    const QImage shown = t.board.slide().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The cell the tile moves into shows one plain colour where the tile has not reached it...
    const QRgb ground = shown.pixel(4, 4);
    for (int y = 4; y < 61; ++y)
        for (int x = 4; x < 30; ++x)
            QVERIFY2(shown.pixel(x, y) == ground, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
    // ...and the emblem, star and all, stands in the gap's cell, where the tile has left it.
    const QImage gap = t.board.Picture(25)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 4; y < 61; ++y)
        QCOMPARE(shown.pixel(65 + 62, y), gap.pixel(62, y));
}

void BoardTest::clickSlidesARow_data()
{
    QTest::addColumn<Cell>("clicked"); // the gap stands on (2, 2)
    QTest::addColumn<int>("moved");    // tiles moved; 0, refused
    QTest::newRow("beside the gap") << Cell{3, 2} << 1;
    QTest::newRow("two along its row") << Cell{0, 2} << 2;
    QTest::newRow("two up its column") << Cell{2, 0} << 2;
    QTest::newRow("two down its column") << Cell{2, 4} << 2;
    QTest::newRow("diagonal") << Cell{3, 3} << 0;
    QTest::newRow("the gap itself") << Cell{2, 2} << 0;
}

void BoardTest::clickSlidesARow()
{
    QFETCH(Cell, clicked);
    QFETCH(int, moved);
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    arrange(t.board, gapTradedWith(2, 2));
    const Arrangement before = arrangementOf(t.board);
    // Each tile from the gap to the clicked one moves a cell toward the gap.
    Arrangement expected = before;
    const Cell toward{clicked.column > 2           ? 1
                              : clicked.column < 2 ? -1
                                                   : 0,
                      clicked.row > 2           ? 1
                              : clicked.row < 2 ? -1
                                                : 0};
    Cell gap{2, 2};
    for (int i = 0; i < moved; ++i) {
        const Cell next{gap.column + toward.column, gap.row + toward.row};
        trade(expected, gap, next);
        gap = next;
    }
    TileWidget *tile = t.board.Picture(before[clicked]);
    SpokenLines lines;
    t.board.tileClicked(tile);
    QCOMPARE(arrangementOf(t.board), expected);
    QCOMPARE(t.board.movesMade(), moved);
    QCOMPARE(tile->showsRefusal(), moved == 0);
    QCOMPARE(lines.said().size(), 1);
    if (moved)
        QCOMPARE(lines.said().first(), tile->spokenName());
    // One step takes the whole row back.
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(arrangementOf(t.board), before);
    QCOMPARE(t.board.movesMade(), 2 * moved);
}

void BoardTest::refusalsAreSeen_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("flashed"); // the tile whose frame flashes
    // On the restored board, tile 1 focused.
    QTest::newRow("nothing to undo") << (Qt::CTRL | Qt::Key_Z) << 25;
    QTest::newRow("nothing to redo") << (Qt::CTRL | Qt::Key_Y) << 25;
    QTest::newRow("a hint on a whole picture") << QKeyCombination(Qt::Key_H) << 25;
    QTest::newRow("an arrow with nothing to slide") << QKeyCombination(Qt::Key_Left) << 25;
    QTest::newRow("a tile away from the gap") << QKeyCombination(Qt::Key_Space) << 1;
}

void BoardTest::refusalsAreSeen()
{
    QFETCH(QKeyCombination, key);
    QFETCH(int, flashed);
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    t.board.Picture(1)->setFocus();
    MessageBoxCatcher catcher; // a drop on the restored board, even one that moves nothing, scores
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    QVERIFY(isRestored(t.board));
    for (int n = 1; n <= kClassic.tileCount(); ++n)
        QCOMPARE(t.board.Picture(n)->showsRefusal(), n == flashed);
    // Once, and over before the next key is likely.
    QTRY_VERIFY_WITH_TIMEOUT(!t.board.Picture(flashed)->showsRefusal(), 400);
}

void BoardTest::pauseCoversAndStops()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    arrange(t.board, gapTradedWith(2, 2));
    const Arrangement before = arrangementOf(t.board);
    t.board.Picture(14)->setFocus();
    t.counter().setSecondsCounted(12);
    SpokenLines lines;
    QTest::keyClick(&t.board, Qt::Key_P);
    QVERIFY(t.board.isPaused());
    // Plain panels over the board and the whole picture, and the count stands.
    auto *panel = t.board.findChild<PausePanel *>();
    auto *referencePanel = t.companions.reference().findChild<PausePanel *>();
    QVERIFY(panel && referencePanel);
    QVERIFY(panel->isVisible() && referencePanel->isVisible());
    QCOMPARE(panel->geometry(), t.board.rect());
    QCOMPARE(referencePanel->geometry(), t.companions.reference().rect());
    QVERIFY(panel->text().startsWith(QStringLiteral("Pausa")));
    QVERIFY(!t.counter().Timer1().isActive());
    QTest::qWait(1100);
    QCOMPARE(t.counter().Label1().text(), QStringLiteral("12"));
    QCOMPARE(lines.said().last(),
             QStringLiteral("Gioco in pausa a 12 secondi e 0 mosse; un tasto o un clic lo riprende"));

    // Any key resumes, and does nothing else: the arrow moves no tile.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(!t.board.isPaused());
    QVERIFY(panel->isHidden() && referencePanel->isHidden());
    QCOMPARE(arrangementOf(t.board), before);
    QVERIFY(t.counter().Timer1().isActive());
    QCOMPARE(QApplication::focusWidget(), t.board.Picture(14));
    QCOMPARE(lines.said().last(), QStringLiteral("Gioco ripreso"));

    // The Pause key pauses too; a click on the panel resumes.
    QTest::keyClick(&t.board, Qt::Key_Pause);
    QVERIFY(t.board.isPaused());
    QTest::mouseClick(panel, Qt::LeftButton);
    QVERIFY(!t.board.isPaused());

    // A won game paused stays stopped when it resumes.
    t.board.Picture25_DragDrop(t.board.Picture(13));
    QTest::keyClick(&t.board, Qt::Key_Left);
    // A board the desktop minimises comes back paused.
    t.board.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(t.board.isPaused());
    QTRY_VERIFY(!t.board.isMinimized());
}

void BoardTest::scoreBoxIgnoresEarlyKeys()
{
    BoardUnderTest<Form1> t;
    QVERIFY(t.showActive());
    arrange(t.board, gapTradedWith(3, 4));
    t.counter().setSecondsCounted(42);
    // Space, sent to whatever has the keyboard in the box: 50 ms after it opens, and again at 700 ms.
    const auto space = [] {
        if (QWidget *focused = QApplication::focusWidget())
            QTest::keyClick(focused, Qt::Key_Space);
    };
    bool upAfterEarlyKey = false;
    QString said;
    QTimer::singleShot(50, space);
    QTimer::singleShot(400, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        upAfterEarlyKey = box && box->isVisible();
        if (box)
            said = box->button(QMessageBox::Ok)->accessibleDescription();
    });
    QTimer::singleShot(700, space);
    // Whatever happens, no box is left to hold the test.
    QTimer::singleShot(3000, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->reject();
    });
    QElapsedTimer open;
    open.start();
    QTest::keyClick(&t.board, Qt::Key_Left); // the winning move: the box shows until a key closes it
    QVERIFY(upAfterEarlyKey);
    QVERIFY2(open.elapsed() < 2500, "the late Space did not close the box");
    QCOMPARE(said, QStringLiteral("Immagine ricomposta in 1 mossa"));
}

void BoardTest::newGameAtAnotherSize()
{
    OwnBoardUnderTest t;
    QVERIFY(t.showActive());
    QVERIFY(t.board.accessibleDescription().startsWith(QStringLiteral("Tabellone 5 per 5: ")));
    QVERIFY(t.board.accessibleDescription().endsWith(
            QStringLiteral("Ctrl+più e Ctrl+meno, o il tasto Menu, cambiano la dimensione con una nuova partita")));
    arrange(t.board, gapTradedWith(3, 3));
    const Arrangement before = arrangementOf(t.board);
    t.counter().Label1().setText(QStringLiteral("30"));
    QTest::keyClick(&t.board, Qt::Key_Down); // the tile above the gap's cell into it
    QCOMPARE(t.board.movesMade(), 1);
    const Arrangement played = arrangementOf(t.board);
    QSignalSpy changed(&t.board, &BoardWindow::sizeChanged);
    SpokenLines lines;

    QTest::keyClick(&t.board, Qt::Key_Plus, Qt::ControlModifier);
    const Grid six = gridOf(6);
    QCOMPARE(t.board.grid(), six);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().value(0).toInt(), 6);
    QCOMPARE(lines.said().value(0), QStringLiteral("Nuova partita 6 per 6, la casella vuota è in riga 6, colonna 6"));
    QVERIFY(t.board.accessibleDescription().startsWith(QStringLiteral("Tabellone 6 per 6: ")));
    // The window and its button are the grid's size; the tiles are the grid's, and nothing else
    // is left of the old ones.
    QCOMPARE(t.board.size(), QSize(324, 349));
    QCOMPARE(t.board.Command1()->geometry(), QRect(0, 324, 324, 25));
    QTRY_COMPARE(t.board.findChildren<TileWidget *>().size(), 36);
    QWidget *w = t.board.Picture(1);
    for (int n = 1; n <= 36; ++n) {
        QCOMPARE(t.board.Picture(n)->objectName(), QStringLiteral("Picture%1").arg(n));
        QCOMPARE(t.board.Picture(n)->size(), QSize(54, 54));
        QVERIFY(t.board.Picture(n)->isVisible());
        // Tab runs through the tiles in number order, then the button.
        if (n > 1)
            QCOMPARE(w = w->nextInFocusChain(), t.board.Picture(n));
    }
    do
        w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus);
    QCOMPARE(w, t.board.Command1());
    QCOMPARE(t.board.movesMade(), 0);
    QCOMPARE(t.counter().Label1().text(), QStringLiteral("0"));
    QVERIFY(t.counter().Timer1().isActive());
    // The tiles are the square's cells at the new size.
    const QImage cut = squareFor(six, cellSquare(325));
    QCOMPARE(imageOf(t.board.Picture(8)), cut.copy(54, 54, 55, 55));

    // One step back: the 5 x 5 game as it was left, its move and seconds with it; and forward.
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.board.grid(), kClassic);
    QCOMPARE(arrangementOf(t.board).tiles, played.tiles);
    QCOMPARE(t.board.movesMade(), 1);
    QCOMPARE(t.counter().Label1().text(), QStringLiteral("30"));
    QCOMPARE(t.board.size(), QSize(325, 350));
    QCOMPARE(changed.last().value(0).toInt(), 5);
    QCOMPARE(lines.said().last(), QStringLiteral("Nuova partita annullata: riprende la partita di prima, 5 per 5"));
    QTRY_COMPARE(t.board.findChildren<TileWidget *>().size(), 25);
    QTest::keyClick(&t.board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(arrangementOf(t.board).tiles, before.tiles);
    QTest::keyClick(&t.board, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&t.board, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(t.board.grid(), six);
    QCOMPARE(lines.said().last(), QStringLiteral("Nuova partita ripetuta, 6 per 6"));
    QCOMPARE(changed.size(), 3);
}

void BoardTest::sizeKeys_data()
{
    // A board of columns a side, from a picture of shorterSide pixels, given a key: the size it
    // takes, and what is said when it stays.
    QTest::addColumn<int>("shorterSide");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("said");
    const QKeyCombination plus(Qt::ControlModifier, Qt::Key_Plus);
    const QKeyCombination minus(Qt::ControlModifier, Qt::Key_Minus);
    QTest::newRow("Ctrl++") << 2000 << 5 << plus << 6 << QString();
    QTest::newRow("Ctrl+=, Ctrl++ without Shift")
            << 2000 << 3 << QKeyCombination(Qt::ControlModifier, Qt::Key_Equal) << 4 << QString();
    QTest::newRow("Ctrl+-") << 2000 << 5 << minus << 4 << QString();
    QTest::newRow("Ctrl++ at 8 x 8") << 2000 << 8 << plus << 8
                                     << "Il tabellone è già 8 per 8, la dimensione più grande";
    QTest::newRow("Ctrl+- at 3 x 3") << 2000 << 3 << minus << 3
                                     << "Il tabellone è già 3 per 3, la dimensione più piccola";
    // 34 pixels: six a tile at 5 x 5, five and a bit at 6 x 6, under five at 7 x 7.
    QTest::newRow("Ctrl++ past the picture's pixels")
            << 34 << 6 << plus << 6 << "L'immagine è troppo piccola per 7 per 7";
    QTest::newRow("Ctrl+- below the picture's sizes") << 34 << 6 << minus << 5 << QString();
}

void BoardTest::sizeKeys()
{
    QFETCH(int, shorterSide);
    QFETCH(int, columns);
    QFETCH(QKeyCombination, key);
    QFETCH(int, after);
    QFETCH(QString, said);
    OwnBoardUnderTest t(shorterSide, gridOf(columns));
    QVERIFY(t.showActive());
    SpokenLines lines;
    QTest::keyClick(&t.board, key.key(), key.keyboardModifiers());
    QCOMPARE(t.board.grid(), gridOf(after));
    if (!said.isEmpty())
        QCOMPARE(lines.said(), QStringList{said});
    // No size step at all on a built-in board.
    BoardUnderTest<Form1> builtin;
    QVERIFY(builtin.showActive());
    QTest::keyClick(&builtin.board, key.key(), key.keyboardModifiers());
    QCOMPARE(builtin.board.grid(), kClassic);
    QCOMPARE(lines.said().last(), QStringLiteral("Questo tabellone è solo 5 per 5"));
    QVERIFY(!builtin.board.sizeMenu());
}

void BoardTest::sizeMenu()
{
    OwnBoardUnderTest t(34, gridOf(4));
    QVERIFY(t.showActive());
    // The menu key opens it on the focused tile, the board's size ticked, those the picture is too
    // small for offered but not to be chosen.
    t.board.Picture(3)->setFocus();
    QTest::keyClick(&t.board, Qt::Key_Menu);
    QMenu *menu = t.board.sizeMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->geometry().contains(t.board.Picture(3)->mapToGlobal(t.board.Picture(3)->rect().center())));
    QStringList shown;
    for (const QAction *choice : menu->actions())
        shown << QStringLiteral("%1%2%3").arg(choice->text(), choice->isChecked() ? "*" : "",
                                              choice->isEnabled() ? "" : " (no)");
    QCOMPARE(shown, (QStringList{"&3 per 3", "&4 per 4*", "&5 per 5", "&6 per 6", "&7 per 7 (no)", "&8 per 8 (no)"}));
    QCOMPARE(menu->accessibleName(), QStringLiteral("Dimensione del tabellone"));
    // Its digit picks a size.
    QTest::keyClick(menu, Qt::Key_6);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(t.board.grid(), gridOf(6));
    // A right click anywhere on the board opens it too, ticked anew.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), t.board.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(t.board.Picture(1), &click);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->actions().at(3)->isChecked());
    menu->actions().at(0)->trigger();
    menu->close();
    QCOMPARE(t.board.grid(), gridOf(3));
}

void BoardTest::everySizePlays_data()
{
    QTest::addColumn<int>("columns");
    for (const int columns : {3, 4, 8})
        QTest::addRow("%d x %d", columns, columns) << columns;
}

void BoardTest::everySizePlays()
{
    // Dealt at a size from 5 x 5: keys slide, a click slides a row, a hint names a tile the gap
    // can take, and a solve restores the picture with no score.
    QFETCH(int, columns);
    const Grid grid = gridOf(columns);
    OwnBoardUnderTest t;
    QVERIFY(t.showActive());
    t.board.dealAtSize(grid);
    QCOMPARE(t.board.grid(), grid);
    MessageBoxCatcher catcher;
    t.board.slide().setForced(true);
    arrange(t.board, arrangementOf(randomBoard(7, grid)));
    const int gap = grid.index(cellOf(t.board, grid.gapTile()));
    QTest::keyClick(&t.board, grid.cellAt(gap).column > 0 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(t.board.movesMade(), 1);
    QVERIFY(t.board.slide().isRunning());
    QCOMPARE(t.board.slide().geometry().size(), QSize(2 * grid.cellPixels(), grid.cellPixels()));
    // A click on the tile at the far end of the gap's row slides the row.
    const Cell now = cellOf(t.board, grid.gapTile());
    const Cell far{now.column < columns / 2 ? columns - 1 : 0, now.row};
    t.board.tileClicked(t.board.Picture(tileAt(t.board, far)));
    QCOMPARE(t.board.movesMade(), 1 + std::abs(far.column - now.column));
    QCOMPARE(cellOf(t.board, grid.gapTile()), far);

    QTest::keyClick(&t.board, Qt::Key_H);
    const auto *hinted = qobject_cast<TileWidget *>(t.board.focusWidget());
    QVERIFY(hinted);
    QVERIFY(canDropOnGap(*t.board.Picture(grid.gapTile()), *hinted));
    QTest::keyClick(&t.board, Qt::Key_R);
    QTest::keyClick(&t.board, Qt::Key_R); // the rest at once
    QTRY_VERIFY(isRestored(t.board) && !t.board.isSolving());
    QVERIFY(catcher.messages().isEmpty());
}

QTEST_MAIN(BoardTest)
#include "tst_board.moc"
