// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board as a screen reader and other assistive tools meet it, through Qt's own accessibility
// interfaces: what is said after each thing a player does, the keys that move the focus, the roles
// and actions, and a whole game won by the tiles' names and press action alone.
#include "boardfixture.h"
#include "boardundertest.h"
#include "form2.h"
#include "messageboxcatcher.h"
#include "numbertext.h"
#include "plainboard.h"
#include "solver.h"
#include "spokenlines.h"
#include "tilewidget.h"
#include "words.h"

#include <QAccessibleActionInterface>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

using Board = BoardUnderTest<Form1>;

// Null when Qt has no accessible interface for the object. The callers here pass live widgets and
// use the result straight away.
QAccessibleInterface *accessible(QObject *object) { return QAccessible::queryAccessibleInterface(object); }

// The tiles as a screen reader finds them: the board's image children, by their names alone.
Arrangement arrangementFromNames(QAccessibleInterface *board)
{
    static const QRegularExpression name(QStringLiteral("^Tessera (\\d+|vuota), riga (\\d), colonna (\\d), "));
    Arrangement cells{};
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface *child = board->child(i);
        const QRegularExpressionMatch m = name.match(child->text(QAccessible::Name));
        if (child->role() != QAccessible::Graphic || !m.hasMatch())
            continue;
        const int tile = m.captured(1) == QLatin1String("vuota") ? kClassic.gapTile() : m.captured(1).toInt();
        cells[Cell{m.captured(3).toInt() - 1, m.captured(2).toInt() - 1}] = tile;
    }
    return cells;
}

QAccessibleInterface *tileNamed(QAccessibleInterface *board, int tile)
{
    const QString start =
            tile == kClassic.gapTile() ? QStringLiteral("Tessera vuota,") : QStringLiteral("Tessera %1,").arg(tile);
    for (int i = 0; i < board->childCount(); ++i)
        if (board->child(i)->text(QAccessible::Name).startsWith(start))
            return board->child(i);
    return nullptr;
}

// Searches depth first and tests the face itself before its children, so a button is returned as
// soon as it is met and its own children are not entered. Null means there is no button in this
// subtree.
QAccessibleInterface *firstButton(QAccessibleInterface *face)
{
    if (face->role() == QAccessible::Button)
        return face;
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface *button = firstButton(face->child(i)))
            return button;
    return nullptr;
}

} // namespace

// Qt Test runs these private slots in the order declared. A slot whose name ends in _data fills
// the table for the slot named without that ending, which then runs once per row, so the two names
// must be changed together.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void everyMoveIsSaid_data();
    void everyMoveIsSaid();
    void movesTakenBackAreSaid();
    void keysMoveTheFocusNotTheTiles();
    void boardStartsBesideTheGap();
    void rolesDescriptionsAndActions();
    void winByNamesAndPressAlone();
    void scoreMessage_data();
    void scoreMessage();
    void tileNames_data();
    void tileNames();
    void numbersTakeTheirGrammar_data();
    void numbersTakeTheirGrammar();
};

void AccessibilityTest::everyMoveIsSaid_data()
{
    // This text is the key into the table of actions in everyMoveIsSaid, so it must match an entry
    // there exactly. A row without one would fetch an empty std::function, and calling that
    // throws.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("said");
    // The board as each row finds it: the gap in the centre, tile 13 in the gap's home.
    QTest::newRow("arrow") << "Left"
                           << "Tessera 14, riga 3, colonna 3, fuori posto";
    // At home the gap is in the last cell, row 5 and column 5. Left brings in the tile from the
    // gap's right, and there is none.
    QTest::newRow("arrow, with nothing on that side") << "Left on the home board"
                                                      << "Nessuna tessera da quel lato della casella vuota";
    QTest::newRow("arrow, tile reaches home") << "Left onto home"
                                              << "Tessera 13, riga 3, colonna 3, al suo posto";
    QTest::newRow("Space beside the gap") << "Space on 8"
                                          << "Tessera 8, riga 3, colonna 3, fuori posto";
    QTest::newRow("Space away from the gap") << "Space on 1"
                                             << "Non si sposta: non sta accanto alla casella vuota";
    QTest::newRow("Space on the gap") << "Space on 25"
                                      << "La casella vuota non si sposta da sola";
    QTest::newRow("press action") << "press 12"
                                  << "Tessera 12, riga 3, colonna 3, fuori posto";
    QTest::newRow("drop by mouse") << "drop 18"
                                   << "Tessera 18, riga 3, colonna 3, fuori posto";
    QTest::newRow("new game") << "Return"
                              << "Nuova partita, la casella vuota è in riga 3, colonna 3";
    // The move count stays at 0, since asking for the time is not a move.
    QTest::newRow("the time") << "T at 12 seconds"
                              << "Secondi trascorsi: 12, mosse: 0";
    // With the gap in row 5, column 4, tile 24 stands in the last cell. The hint names the tile
    // where it is now, before the move, hence column 5 and out of place.
    QTest::newRow("hint") << "H one move from home"
                          << "Suggerimento: Tessera 24, riga 5, colonna 5, fuori posto";
    QTest::newRow("hint on a restored board") << "H on the home board"
                                              << "L'immagine è già ricomposta";
    QTest::newRow("solve on a restored board") << "R on the home board"
                                               << "L'immagine è già ricomposta";
    QTest::newRow("undo with nothing done") << "Ctrl+Z"
                                            << "Nessuna mossa da annullare";
    QTest::newRow("redo with nothing undone") << "Ctrl+Y"
                                              << "Nessuna mossa da ripetere";
    QTest::newRow("focus past the edge") << "Ctrl+Left on 1"
                                         << "Bordo del tabellone";
    QTest::newRow("gap key, on the gap already") << "V on 25"
                                                 << "Tessera vuota, riga 3, colonna 3, fuori posto";
}

void AccessibilityTest::everyMoveIsSaid()
{
    QFETCH(QString, action);
    QFETCH(QString, said);
    Board t;
    QVERIFY(t.showActive());
    arrange(t.board, gapTradedWith(2, 2));
    const auto key = [&](int tile, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        t.board.Picture(tile)->setFocus();
        QTest::keyClick(t.board.Picture(tile), k, mods);
    };
    const QHash<QString, std::function<void()>> actions = {
            {"Left", [&] { key(1, Qt::Key_Left); }},
            {"Left on the home board",
             [&] {
                 arrange(t.board, homeArrangement());
                 key(1, Qt::Key_Left);
             }},
            {"Left onto home",
             [&] {
                 // 13 beside the gap, in 14's place; 14 in the gap's home.
                 Arrangement cells = gapTradedWith(2, 2);
                 trade(cells, {3, 2}, {4, 4});
                 arrange(t.board, cells);
                 key(1, Qt::Key_Left);
             }},
            {"Space on 8", [&] { key(8, Qt::Key_Space); }},
            {"Space on 1", [&] { key(1, Qt::Key_Space); }},
            {"Space on 25", [&] { key(25, Qt::Key_Space); }},
            {"press 12",
             [&] {
                 accessible(t.board.Picture(12))
                         ->actionInterface()
                         ->doAction(QAccessibleActionInterface::pressAction());
             }},
            {"drop 18", [&] { emit t.board.Picture(kClassic.gapTile())->DragDrop(t.board.Picture(18)); }},
            {"Return", [&] { key(1, Qt::Key_Return); }},
            {"T at 12 seconds",
             [&] {
                 t.counter().setSecondsCounted(12);
                 key(1, Qt::Key_T);
             }},
            {"Ctrl+Left on 1", [&] { key(1, Qt::Key_Left, Qt::ControlModifier); }},
            {"H one move from home",
             [&] {
                 arrange(t.board, gapTradedWith(3, 4));
                 key(1, Qt::Key_H);
             }},
            {"H on the home board",
             [&] {
                 arrange(t.board, homeArrangement());
                 key(1, Qt::Key_H);
             }},
            {"R on the home board",
             [&] {
                 arrange(t.board, homeArrangement());
                 key(1, Qt::Key_R);
             }},
            {"Ctrl+Z", [&] { key(1, Qt::Key_Z, Qt::ControlModifier); }},
            {"Ctrl+Y", [&] { key(1, Qt::Key_Y, Qt::ControlModifier); }},
            {"V on 25", [&] { key(25, Qt::Key_V); }},
    };
    MessageBoxCatcher noScoreExpected;
    SpokenLines lines;
    actions.value(action)();
    QCOMPARE(lines.said(), QStringList{said});
    QVERIFY(noScoreExpected.messages().isEmpty());
}

void AccessibilityTest::movesTakenBackAreSaid()
{
    Board t;
    QVERIFY(t.showActive());
    arrange(t.board, gapTradedWith(2, 2));
    t.counter().setSecondsCounted(7);
    SpokenLines lines;
    // The keys go to the board itself, not to a tile. In order: a move, undo, redo by
    // Ctrl+Shift+Z, a refused redo, undo, a refused undo, then the time. Both redo shortcuts are
    // covered, one where it works and one where nothing is left to repeat.
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Left), Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y,
          Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Z, QKeyCombination(Qt::Key_T)})
        QTest::keyClick(&t.board, key.key(), key.keyboardModifiers());
    // Four moves at the end: the first Left, two undos and one redo. Taking back and repeating
    // each add to the count, and the two refused keys add nothing.
    QCOMPARE(lines.said(),
             (QStringList{
                     "Tessera 14, riga 3, colonna 3, fuori posto",
                     "Mossa annullata: Tessera 14, riga 3, colonna 4, al suo posto",
                     "Mossa ripetuta: Tessera 14, riga 3, colonna 3, fuori posto",
                     "Nessuna mossa da ripetere",
                     "Mossa annullata: Tessera 14, riga 3, colonna 4, al suo posto",
                     "Nessuna mossa da annullare",
                     "Secondi trascorsi: 7, mosse: 4",
             }));
    QCOMPARE(t.counter().toolTip(), QStringLiteral("Mosse: 4"));
}

void AccessibilityTest::keysMoveTheFocusNotTheTiles()
{
    Board t;
    QVERIFY(t.showActive());
    const Arrangement dealt = gapTradedWith(1, 3);
    arrange(t.board, dealt);
    t.board.Command1()->setFocus();
    SpokenLines lines;

    // From the button, V and Ctrl with an arrow both go to the gap, where every move happens.
    QTest::keyClick(t.board.Command1(), Qt::Key_V);
    QCOMPARE(QApplication::focusWidget(), t.board.Picture(kClassic.gapTile()));
    t.board.Command1()->setFocus();
    QTest::keyClick(t.board.Command1(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), t.board.Picture(kClassic.gapTile()));

    // Then by board position, whatever the tiles' numbers: up from the gap in the second column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), t.board.Picture(12));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), t.board.Picture(11));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), t.board.Picture(16));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), t.board.Picture(kClassic.gapTile()));

    // Nothing moved and nothing was announced: the focus change is what a screen reader reads.
    QCOMPARE(arrangementOf(t.board), dealt);
    QVERIFY(lines.said().isEmpty());
    // And the keyboard's frame shows, as after a Tab.
    QVERIFY(t.board.testAttribute(Qt::WA_KeyboardFocusChange));
}

void AccessibilityTest::boardStartsBesideTheGap()
{
    // Dealt by a real shuffle, wherever the gap lands, the keyboard starts on a tile beside it.
    for (const double r : {0.13, 0.57, 0.91}) {
        Companions companions;
        ScriptedRandom random{{r, 0.29, 0.77, 0.41, 0.05}};
        Form1 board(companions, random);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        auto *focused = qobject_cast<TileWidget *>(board.focusWidget());
        QVERIFY(focused);
        const Cell at = cellOf(kClassic, *focused);
        const Cell gap = cellOf(board, kClassic.gapTile());
        QCOMPARE(std::abs(at.column - gap.column) + std::abs(at.row - gap.row), 1);
        // Shown as a click opens it, with no keyboard frame until a key is used.
        QVERIFY(!board.testAttribute(Qt::WA_KeyboardFocusChange));
        board.showKeyboardFocus();
        QVERIFY(board.testAttribute(Qt::WA_KeyboardFocusChange));
    }
}

void AccessibilityTest::rolesDescriptionsAndActions()
{
    Board t;
    QVERIFY(t.showActive());
    // Windows are windows ("frame" on the desktop's accessibility bus), not fillers.
    for (QWidget *window : std::initializer_list<QWidget *>{&t.board, &t.counter(), &t.companions.reference()})
        QCOMPARE(accessible(window)->role(), QAccessible::Window);
    QCOMPARE(accessible(t.board.Command1())->text(QAccessible::Description),
             QStringLiteral("Mescola le tessere e riporta il contatore a zero"));

    // Every tile is an image with a press action, bound to Space, that does what Space does.
    for (int n = 1; n <= kClassic.tileCount(); ++n) {
        QAccessibleInterface *tile = accessible(t.board.Picture(n));
        QCOMPARE(tile->role(), QAccessible::Graphic);
        QAccessibleActionInterface *actions = tile->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{"Space"});
    }
    arrange(t.board, gapTradedWith(2, 2));
    accessible(t.board.Picture(8))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Arrangement expected = gapTradedWith(2, 2);
    trade(expected, {2, 1}, {2, 2});
    QCOMPARE(arrangementOf(t.board), expected);
    // A tile's name follows it at once, even before a screen reader is told that it changed.
    QCOMPARE(accessible(t.board.Picture(8))->text(QAccessible::Name),
             QStringLiteral("Tessera 8, riga 3, colonna 3, fuori posto"));
}

void AccessibilityTest::winByNamesAndPressAlone()
{
    // A board dealt by a real shuffle, played as an assistive tool would: read the tiles' names,
    // press the tile to move, and read the score off the alert.
    Companions companions;
    ScriptedRandom random{{0.31, 0.74, 0.12, 0.93, 0.48, 0.66, 0.05}};
    Form1 board(companions, random);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QAccessibleInterface *face = accessible(&board);
    const Arrangement dealt = arrangementFromNames(face);
    // Every cell must have been claimed by some name before the reading is used. The next check
    // then compares it with where the tiles really are.
    QVERIFY(std::find(dealt.begin(), dealt.end(), 0) == dealt.end());
    QCOMPARE(dealt, arrangementOf(board));

    // The solution is worked out on a separate board set up from the names alone, so the board on
    // show is still as dealt when the presses begin.
    PlainBoard plan;
    arrange(plan, dealt);
    const std::optional<Plan> drops = planToRestore(plan);
    // An empty plan would mean the deal was already restored. No tile would then be pressed and
    // the rest of the test would prove nothing.
    QVERIFY(drops && !drops->empty());

    // The score alert, read and dismissed through its own interfaces while it waits.
    QString alert;
    // Has to be running before the last press. The loop below never waits for events itself, so
    // the alert can only be read and dismissed from the event loop that runs while it is open.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        QAccessibleInterface *boxFace = accessible(box);
        if (boxFace->role() != QAccessible::AlertMessage)
            return;
        // Read before the button is pressed, while the box still exists. The text is kept outside
        // the lambda for the check at the end.
        alert = boxFace->text(QAccessible::Value);
        // Pressed once: a button's press action clicks it a moment later, as a visible press.
        poll.stop();
        if (QAccessibleInterface *ok = firstButton(boxFace))
            ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    poll.start(20);

    // Order matters: each tile is beside the gap only once the ones before it have moved. Names
    // change with every move, so the tile is looked up afresh each time by its number.
    for (const int tile : *drops) {
        QAccessibleInterface *named = tileNamed(face, tile);
        QVERIFY(named);
        named->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(arrangementFromNames(face), homeArrangement());
    // The pattern has no place for a minus sign, so it also requires a score of zero or more.
    QVERIFY2(QRegularExpression(QStringLiteral("^Complimenti! Hai realizzato \\d+ punti$")).match(alert).hasMatch(),
             qPrintable(alert));
}

void AccessibilityTest::scoreMessage_data()
{
    // The score is 10000 less ten for each unit on the counter: 12 gives 10000 - 120 = 9880. It
    // reaches 0 at 1000 and then goes negative without a floor, so 1234 gives -2340. Long numbers
    // are spoken without separators.
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("message");
    QTest::newRow("0") << "0"
                       << "Complimenti! Hai realizzato 10000 punti";
    QTest::newRow("12") << "12"
                        << "Complimenti! Hai realizzato 9880 punti";
    QTest::newRow("42") << "42"
                        << "Complimenti! Hai realizzato 9580 punti";
    QTest::newRow("1000") << "1000"
                          << "Complimenti! Hai realizzato 0 punti";
    QTest::newRow("1234") << "1234"
                          << "Complimenti! Hai realizzato -2340 punti";
    QTest::newRow("123456") << "123456"
                            << "Complimenti! Hai realizzato -1224560 punti";
}

void AccessibilityTest::scoreMessage()
{
    QFETCH(QString, counter);
    QFETCH(QString, message);
    QCOMPARE(Shown::scoreMessage(readNumber(counter.toStdString())), message);
}

void AccessibilityTest::tileNames_data()
{
    QTest::addColumn<int>("tile");
    // Cells are written column first and from 0, but spoken row first and from 1, so {2, 1} reads
    // "riga 2, colonna 3". The unequal pair would expose a swap that {1, 1} cannot.
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<QString>("name");
    QTest::newRow("at home") << 7 << Cell{1, 1} << "Tessera 7, riga 2, colonna 2, al suo posto";
    QTest::newRow("away") << 7 << Cell{2, 1} << "Tessera 7, riga 2, colonna 3, fuori posto";
    QTest::newRow("first tile in the last cell") << 1 << Cell{4, 4} << "Tessera 1, riga 5, colonna 5, fuori posto";
    QTest::newRow("gap tile at home") << 25 << Cell{4, 4} << "Tessera vuota, riga 5, colonna 5, al suo posto";
    QTest::newRow("gap tile away") << 25 << Cell{0, 0} << "Tessera vuota, riga 1, colonna 1, fuori posto";
}

void AccessibilityTest::tileNames()
{
    QFETCH(int, tile);
    QFETCH(Cell, cell);
    QFETCH(QString, name);
    QCOMPARE(Spoken::tileName(kClassic, tile, cell, cell == kClassic.home(tile)), name);
}

void AccessibilityTest::numbersTakeTheirGrammar_data()
{
    // The sentences are built here, while the table is filled, and the test only compares them.
    // This lets functions with different arguments share one table.
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("expected");
    // Zero takes the plural in Italian, so only exactly 1 may give "mossa".
    QTest::newRow("no moves") << Shown::boardCaption(0) << "Trevalo — 0 mosse";
    QTest::newRow("one move") << Shown::boardCaption(1) << "Trevalo — 1 mossa";
    QTest::newRow("twelve moves") << Shown::boardCaption(12) << "Trevalo — 12 mosse";
    QTest::newRow("a one-move solve") << Spoken::solveStarts(
            1) << "Il gioco si risolve da sé in 1 mossa; R lo completa subito, un altro tasto lo ferma";
    // Seconds come first and moves second, and each noun follows its own number. This row has one
    // second with several moves and the next has the reverse, so swapped arguments or a shared
    // plural would show.
    QTest::newRow("a pause at one second")
            << Spoken::paused(1, 2) << "Gioco in pausa a 1 secondo e 2 mosse; un tasto o un clic lo riprende";
    QTest::newRow("a pause past a thousand seconds")
            << Spoken::paused(1000, 1) << "Gioco in pausa a 1000 secondi e 1 mossa; un tasto o un clic lo riprende";
    QTest::newRow("restored in one move") << Spoken::restoredIn(1) << "Immagine ricomposta in 1 mossa";
}

void AccessibilityTest::numbersTakeTheirGrammar()
{
    QFETCH(QString, said);
    QFETCH(QString, expected);
    QCOMPARE(said, expected);
}

// The class is declared in this source file, so its moc output has to be included after it.
// Without that, the meta-object code Q_OBJECT declares would have no definition.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
