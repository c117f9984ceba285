// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game as a player meets it: the real program on a real X display, driven by the real mouse.
#include "boardfixture.h"
#include "boardimages.h"
#include "committedassets.h"
#include "droprule.h"
#include "encodedpictures.h"
#include "gameprocess.h"
#include "hostilepictures.h"
#include "keymoves.h"
#include "keyplan.h"
#include "picturefile.h"
#include "plainboard.h"
#include "samplefiles.h"
#include "sessionbus.h"
#include "solvedcheck.h"
#include "solver.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QRect kBoard(61, 87, 325, 350);
const QRect kCounter(391, 50, 65, 57);
const QRect kReference(391, 112, 325, 325);

// Which of the 25 cells of a board screenshot shows which tile of a picture (0: none matches). With
// an inset, only each cell's middle is compared, where the keyboard's frame on a tile does not reach.
QList<int> tilesOnScreen(const QImage &board, BoardPicture picture, int inset = 0)
{
    const int side = 65 - 2 * inset;
    QList<QImage> tiles;
    for (int n = 1; n <= 25; ++n)
        tiles << QImage(tileImagePath(picture, n)).convertToFormat(QImage::Format_RGB32).copy(inset, inset, side, side);
    QList<int> found;
    for (int cell = 0; cell < 25; ++cell) {
        const QImage shown =
                board.copy(QRect(cellCorner(kClassic.cellAt(cell)) + QPoint(inset, inset), QSize(side, side)));
        found << int(tiles.indexOf(shown) + 1);
    }
    return found;
}

constexpr int kFrameInset = 6;

// Board A, chosen from the menu with the keyboard alone (Tab to picture A, Return): the board
// window's id, or an empty one if it never opened.
QString openBoardAByKeys(Game &game)
{
    if (game.waitForMenu().isEmpty())
        return {};
    xdo::xdotool({"windowactivate", "--sync", game.menu(), "key", "--delay", "100", "Tab", "Return"});
    QElapsedTimer clock;
    clock.start();
    while (game.windowAt(kBoard).isEmpty() && clock.elapsed() < 10000)
        QTest::qWait(50);
    return game.windowAt(kBoard);
}

// A window's _MOTIF_WM_HINTS as flags, functions, decorations; empty when it has none.
QList<uint> motifHints(const QString &window)
{
    const QString hints = xdo::property(window, QStringLiteral("_MOTIF_WM_HINTS"));
    QList<uint> fields;
    for (const QString &field : hints.section('=', 1).split(',', Qt::SkipEmptyParts))
        fields << field.trimmed().toUInt(nullptr, 16);
    return fields.size() >= 3 ? fields : QList<uint>();
}

bool hasTitleBar(const QString &window)
{
    const QList<uint> hints = motifHints(window);
    return !hints.isEmpty() && (hints[2] & 0x8);
}

// Neither a minimise nor a maximise button, nor the functions behind them.
bool noMinimiseOrMaximise(const QString &window)
{
    const QList<uint> hints = motifHints(window);
    return !hints.isEmpty() && !(hints[1] & (0x08 | 0x10)) && !(hints[2] & (0x20 | 0x40));
}

// The class part of a window's WM_CLASS, which a dock matches with the launcher's StartupWMClass.
QString windowClass(const QString &window)
{
    const QStringList names = xdo::property(window, QStringLiteral("WM_CLASS")).section('=', 1).split(',');
    return names.size() == 2 ? names[1].trimmed().remove('"') : QString();
}

QString launcherWindowClass()
{
    QFile entry(QStringLiteral(TREVALO_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : entry.readAll().split('\n'))
        if (line.startsWith("StartupWMClass="))
            return QString::fromUtf8(line.mid(int(qstrlen("StartupWMClass="))));
    return {};
}

// The sizes of a window's _NET_WM_ICON, which docks and switchers pick from.
QStringList iconSizes(const QString &window)
{
    QStringList sizes;
    const QString icon = xdo::property(window, QStringLiteral("_NET_WM_ICON"));
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("Icon \\((\\d+ x \\d+)\\)")).globalMatch(icon))
        sizes << m.captured(1);
    sizes.sort();
    return sizes;
}

// The menu on screen, whichever program shows it: a game the session bus started is no child of the test.
QString menuOnScreen()
{
    for (const QString &window :
         xdo::xdotool({"search", "--onlyvisible", "--name", "^Trevalo$"}).split('\n', Qt::SkipEmptyParts))
        if (xdo::clientRect(window).size() == QSize(353, 217))
            return window;
    return {};
}

// The board window of a game the session bus started, or an empty id.
QString boardOf(qint64 pid)
{
    for (const QString &window : xdo::visibleWindows(pid))
        if (xdo::clientRect(window) == kBoard)
            return window;
    return {};
}

bool skipsTaskbar(const QString &window)
{
    return xdo::property(window, QStringLiteral("_NET_WM_STATE")).contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR"));
}

} // namespace

class DisplayGameTest : public QObject
{
    Q_OBJECT

private slots:
    void menuOpensTheChosenBoard_data();
    void menuOpensTheChosenBoard();
    void esciEndsTheProgram();
    void closingTheMenuEndsTheProgram();
    void badPictureFile_data();
    void badPictureFile();
    void folderNameNotUtf8();
    void keyboardAloneWins();
    void helpAtTheBoard();
    void boardShowsForgivesAndPauses();
    void boardAnswersWhileItsPictureLoads();
    void windowsCannotBeLost();
    void secondStartBringsTheFirstForward();
    void desktopReachesTheGameOnTheBus();
    void withoutSessionBusEachStartPlaysAlone();
    void secondStartPastAGameThatDoesNotAnswer();
    void keyboardWithoutWindowManager();
    void closingDuringASlowReadEndsTheGame();
    void closeRequestsWithoutWindowManager();
};

void DisplayGameTest::menuOpensTheChosenBoard_data()
{
    QTest::addColumn<BoardPicture>("picture");
    QTest::addColumn<QString>("file");
    QTest::newRow("left thumbnail: board B") << BoardPicture::B << "IMMB1.JPG";
    QTest::newRow("right thumbnail: board A") << BoardPicture::A << "IMM1.JPG";
}

void DisplayGameTest::menuOpensTheChosenBoard()
{
    QFETCH(BoardPicture, picture);
    QFETCH(QString, file);
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    QVERIFY(folder.addSample(QStringLiteral("IMMB1.JPG")));
    Game game(folder);

    // At start the menu is the one window.
    const QString menu = game.waitForMenu();
    QVERIFY(!menu.isEmpty());
    QCOMPARE(game.windows().size(), 1);
    QCOMPARE(xdo::windowName(menu), QStringLiteral("Trevalo"));
    QVERIFY(hasTitleBar(menu));
    QVERIFY(skipsTaskbar(menu));
    QVERIFY(noMinimiseOrMaximise(menu));
    const QStringList allIconSizes{"16 x 16", "32 x 32", "48 x 48", "64 x 64"};
    QTRY_COMPARE(iconSizes(menu), allIconSizes);

    game.clickThumbnail(picture);

    QTRY_VERIFY_WITH_TIMEOUT(game.windows().size() == 3, 10000);
    QVERIFY(game.menu().isEmpty());
    const QString board = game.windowAt(kBoard);
    const QString counter = game.windowAt(kCounter);
    const QString reference = game.windowAt(kReference);
    QVERIFY2(!board.isEmpty() && !counter.isEmpty() && !reference.isEmpty(), "a window is not at its place and size");
    QCOMPARE(xdo::windowName(board), QStringLiteral("Trevalo — 0 mosse"));
    QVERIFY(hasTitleBar(board));
    QCOMPARE(iconSizes(board), allIconSizes);
    QCOMPARE(xdo::windowName(counter), QString());
    QCOMPARE(xdo::windowName(reference), QString());
    QVERIFY(!hasTitleBar(counter));
    QVERIFY(!hasTitleBar(reference));
    QVERIFY(!launcherWindowClass().isEmpty());
    for (const QString &w : {board, counter, reference}) {
        QVERIFY(skipsTaskbar(w));
        QVERIFY(noMinimiseOrMaximise(w));
        QCOMPARE(windowClass(w), launcherWindowClass());
    }

    // The reference window shows the chosen file, cut at its edges.
    const QImage expected =
            QImage(folder.path() + '/' + file).convertToFormat(QImage::Format_RGB32).copy(0, 0, 325, 325);
    QTRY_COMPARE(xdo::screenshot(kReference), expected);

    // Every cell of the board shows a different tile of the chosen picture, whole: opened by the
    // mouse, the board shows no keyboard frame.
    QList<int> tiles;
    QTRY_VERIFY((tiles = tilesOnScreen(xdo::screenshot(kBoard.adjusted(0, 0, 0, -25)), picture), !tiles.contains(0)));
    QCOMPARE(QSet<int>(tiles.begin(), tiles.end()).size(), 25);
    QVERIFY(tilesOnScreen(xdo::screenshot(kBoard.adjusted(0, 0, 0, -25)),
                          picture == BoardPicture::A ? BoardPicture::B : BoardPicture::A)
                    .count(0)
            >= 24);

    // The counter visibly advances.
    const QImage counterBefore = xdo::screenshot(kCounter);
    QTRY_VERIFY_WITH_TIMEOUT(xdo::screenshot(kCounter) != counterBefore, 3000);

    // Closing the board ends the program, companions and hidden menu with it.
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::esciEndsTheProgram()
{
    GameFolder folder;
    Game game(folder);
    QVERIFY(!game.waitForMenu().isEmpty());
    game.clickMenu(QPoint(176, 196));
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::closingTheMenuEndsTheProgram()
{
    GameFolder folder;
    Game game(folder);
    QVERIFY(!game.waitForMenu().isEmpty());
    xdo::closeWindow(game.menu());
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::badPictureFile_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("name"); // the file written into the folder, if any
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QByteArray a = sampleJpeg();
    QTest::newRow("IMMB1.JPG missing") << true << QString() << QByteArray() << "il file non esiste";
    QTest::newRow("IMM1.JPG missing") << false << QString() << QByteArray() << "il file non esiste";
    QTest::newRow("only imm1.jpg, in small letters") << false << "imm1.jpg" << a << "il file non esiste";
    QTest::newRow("a folder named IMM1.JPG") << false << "IMM1.JPG/" << QByteArray() << "è una cartella, non un file";
    QTest::newRow("empty") << false << "IMM1.JPG" << QByteArray() << "il file è vuoto";
    QTest::newRow("not a picture") << false << "IMM1.JPG" << QByteArray("#!/bin/sh\necho hi\n")
                                   << "il file non contiene un'immagine riconoscibile";
    QTest::newRow("truncated") << false << "IMM1.JPG" << a.left(a.size() / 3)
                               << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("too large to decode") << false << "IMM1.JPG" << hugeJpeg()
                                         << "l'immagine è troppo grande (30000 x 30000 pixel)";
    QTest::newRow("a BMP picture")
            << false << "IMM1.JPG" << encoded(testCard(QSize(60, 40)), "BMP")
            << "formato non supportato: BMP; il gioco legge immagini JPEG, PNG, GIF, HEIC, AVIF e WebP";
}

void DisplayGameTest::badPictureFile()
{
    QFETCH(bool, left);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    GameFolder folder;
    if (name.endsWith('/'))
        QVERIFY(QDir(folder.path()).mkdir(name.chopped(1)));
    else if (!name.isEmpty())
        QVERIFY(folder.write(name, content));
    Game game(folder);
    QVERIFY(game.chooseBoard(left ? BoardPicture::B : BoardPicture::A));

    const QString path = folder.path() + (left ? QStringLiteral("/IMMB1.JPG") : QStringLiteral("/IMM1.JPG"));
    const QString line = QStringLiteral("trevalo: Impossibile caricare l'immagine \"%1\": %2.\n").arg(path, problem);
    QString errors;
    QTRY_VERIFY_WITH_TIMEOUT(
            (errors += QString::fromUtf8(game.process().readAllStandardError()), errors.contains(line)), 10000);

    // The board and its companions are up, and a box titled "trevalo" says what went wrong.
    QString box;
    QTRY_VERIFY_WITH_TIMEOUT(!(box = game.messageBox()).isEmpty(), 10000);
    QVERIFY(!game.windowAt(kBoard).isEmpty());
    QVERIFY(!game.windowAt(kReference).isEmpty());
    QVERIFY(game.process().state() == QProcess::Running);

    xdo::xdotool({"windowactivate", "--sync", box, "key", "--clearmodifiers", "Return"});
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 1);
}

void DisplayGameTest::folderNameNotUtf8()
{
    // The game and its pictures in "più" as an old 8-bit disk spells it (0xF9 is no UTF-8), started
    // through a link with a plain name, since QProcess takes its program as text.
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/pi\xF9";
    QCOMPARE(mkdir(folder.constData(), 0700), 0);
    const auto copyInto = [&](const QString &from, const char *name) {
        const QByteArray content = readAll(from);
        std::FILE *file = std::fopen((folder + '/' + name).constData(), "wb");
        const bool written = file
                && std::fwrite(content.constData(), 1, std::size_t(content.size()), file)
                        == std::size_t(content.size());
        if (file)
            std::fclose(file);
        return written && !content.isEmpty();
    };
    QVERIFY(copyInto(QStringLiteral(TREVALO_EXECUTABLE), "trevalo"));
    QVERIFY(copyInto(QStringLiteral(TREVALO_DECODER_EXECUTABLE), kDecoderProgram));
    QCOMPARE(chmod((folder + '/' + kDecoderProgram).constData(), 0700), 0);
    QVERIFY(copyInto(QStringLiteral(TREVALO_SAMPLES "/IMM1.JPG"), "IMM1.JPG"));
    QCOMPARE(chmod((folder + "/trevalo").constData(), 0700), 0);
    const QString link = dir.filePath(QStringLiteral("trevalo"));
    QCOMPARE(symlink((folder + "/trevalo").constData(), QFile::encodeName(link).constData()), 0);

    Game game(link);
    QVERIFY(game.chooseBoard(BoardPicture::A));
    const QImage expected = QImage(QStringLiteral(TREVALO_SAMPLES "/IMM1.JPG"))
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(0, 0, 325, 325);
    QTRY_COMPARE_WITH_TIMEOUT(xdo::screenshot(kReference), expected, 10000);
    QCOMPARE(game.process().state(), QProcess::Running);
    QCOMPARE(game.process().readAllStandardError(), QByteArray());
    xdo::closeWindow(game.windowAt(kBoard));
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::keyboardAloneWins()
{
    // From the menu to the score with the keyboard alone: Tab to picture A, Return, then arrows.
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    Game game(folder);
    const QString board = openBoardAByKeys(game);
    QVERIFY(!board.isEmpty());

    // The dealt board, as the screen shows it, solved by a plain solver into a list of drops.
    QList<int> cells;
    QImage shown;
    QTRY_VERIFY((shown = xdo::screenshot(kBoard.adjusted(0, 0, 0, -25)),
                 cells = tilesOnScreen(shown, BoardPicture::A, kFrameInset), !cells.contains(0)));
    Arrangement dealt{};
    std::copy(cells.begin(), cells.end(), dealt.begin());

    // Opened by keys, the board shows the keyboard's frame, on one tile only, and that tile stands
    // beside the gap: one Space would move it.
    const QList<int> whole = tilesOnScreen(shown, BoardPicture::A);
    QCOMPARE(whole.count(0), 1);
    const Cell framed = kClassic.cellAt(int(whole.indexOf(0)));
    QCOMPARE(shown.pixel(cellCorner(framed) + QPoint(1, 1)), qRgb(0, 0, 0));
    const Cell gap = kClassic.cellAt(int(cells.indexOf(kClassic.gapTile())));
    QCOMPARE(std::abs(framed.column - gap.column) + std::abs(framed.row - gap.row), 1);
    // Each drop as the arrow that slides that tile into the gap.
    const std::optional<QStringList> solution = arrowKeysToRestore(dealt);
    QVERIFY(solution);
    const QStringList keys = *solution;
    qInfo("%lld arrow keys restore the dealt board", qlonglong(keys.size()));

    // The score box comes up over a board that shows its picture whole.
    const QString box = game.playToTheScore(board, keys);
    QVERIFY(!box.isEmpty());
    QCOMPARE(tilesOnScreen(xdo::screenshot(kBoard.adjusted(0, 0, 0, -25)), BoardPicture::A, kFrameInset), homeTiles());

    // Minimised, the box comes straight back with the keyboard, and Return alone dismisses it:
    // the board waits on it, so a box left minimised would leave the game stuck.
    xdo::xdotool({"windowminimize", box});
    QTest::qWait(300);
    QTRY_VERIFY_WITH_TIMEOUT(game.windows().contains(box), 5000);
    QVERIFY(!xdo::property(box, QStringLiteral("_NET_WM_STATE")).contains(QLatin1String("_NET_WM_STATE_HIDDEN")));
    QTRY_COMPARE(xdo::xdotool({"getactivewindow"}).trimmed(), box);
    game.dismissScore(box);
    QTRY_VERIFY(!game.windows().contains(box));
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::helpAtTheBoard()
{
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    Game game(folder);
    const QString board = openBoardAByKeys(game);
    QVERIFY(!board.isEmpty());
    const QRect grid = kBoard.adjusted(0, 0, 0, -25);
    const auto onScreen = [&] { return tilesOnScreen(xdo::screenshot(grid), BoardPicture::A, kFrameInset); };
    // The dealt board as the screen shows it, once its tiles are drawn and none is in motion; an
    // arrangement with no tiles if that never comes.
    const auto dealtOnScreen = [&] {
        QElapsedTimer clock;
        clock.start();
        QList<int> cells;
        while ((cells = onScreen(), cells.contains(0) || cells == homeTiles()) && clock.elapsed() < 10000)
            QTest::qWait(50);
        Arrangement dealt{};
        if (!cells.contains(0))
            std::copy(cells.begin(), cells.end(), dealt.begin());
        return dealt;
    };
    // The tiles the board's hints name, one after another, when each is moved: the hints are played
    // out here first, to know how many H and Space pairs a game takes (one more would press the
    // score box's button).
    const auto hintedTiles = [](const Arrangement &dealt) {
        PlainBoard plain;
        arrange(plain, dealt);
        QList<int> tiles;
        Plan rest;
        for (std::optional<Plan> plan; (plan = planToRestore(plain, rest)) && !plan->empty() && tiles.size() < 500;) {
            tiles << plan->front();
            dropOnGap(plain.tile(kClassic.gapTile()), plain.tile(plan->front()));
            rest.assign(plan->begin() + 1, plan->end());
        }
        return isRestored(plain) ? tiles : QList<int>();
    };
    const auto hintKeys = [](qsizetype pairs) {
        QStringList keys;
        for (qsizetype i = 0; i < pairs; ++i)
            keys << "h"
                 << "space";
        return keys;
    };

    // An arrow moves a tile; Ctrl+Z puts it back, on screen.
    const Arrangement dealt = dealtOnScreen();
    QVERIFY(dealt[0] != 0);
    PlainBoard plain;
    arrange(plain, dealt);
    const Slide slide = tileToSlide(plain, Slide::Left) ? Slide::Left : Slide::Right;
    dropOnGap(plain.tile(kClassic.gapTile()), plain.tile(tileToSlide(plain, slide)));
    const Arrangement moved = arrangementOf(plain);
    xdo::xdotool({"windowactivate", "--sync", board, "key", slide == Slide::Left ? "Left" : "Right"});
    QTRY_COMPARE(onScreen(), QList<int>(moved.begin(), moved.end()));
    xdo::xdotool({"key", "--clearmodifiers", "ctrl+z"});
    QTRY_COMPARE(onScreen(), QList<int>(dealt.begin(), dealt.end()));

    // Hints until the board is eight moves from home, then R: the counter stops at once, and the
    // board plays itself home with no score.
    QList<int> hinted = hintedTiles(dealt);
    QVERIFY(hinted.size() > 8);
    xdo::xdotool(QStringList{"key", "--delay", "20"} + hintKeys(hinted.size() - 8) + QStringList{"r"});
    const QImage counterAtSolve = xdo::screenshot(kCounter);
    QTRY_VERIFY_WITH_TIMEOUT(onScreen() == homeTiles(), 10000);
    QTest::qWait(1200);
    QVERIFY(game.messageBox().isEmpty());
    QCOMPARE(xdo::screenshot(kCounter), counterAtSolve);
    // The solve is taken back, all of it.
    xdo::xdotool({"key", "--clearmodifiers", "ctrl+z"});
    QTRY_VERIFY(onScreen() != homeTiles());

    // A new game, and H and Space, again and again, and nothing else: the picture comes home to its score.
    xdo::xdotool({"key", "Return"});
    const Arrangement next = dealtOnScreen();
    QVERIFY(next[0] != 0);
    hinted = hintedTiles(next);
    QVERIFY(!hinted.isEmpty());
    const QString box = game.playToTheScore(board, hintKeys(hinted.size()));
    QVERIFY(!box.isEmpty());
    QCOMPARE(onScreen(), homeTiles());
    game.dismissScore(box);
    QTRY_VERIFY(game.messageBox().isEmpty());
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::boardShowsForgivesAndPauses()
{
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    Game game(folder);
    QVERIFY(game.chooseBoard(BoardPicture::A));
    QString board;
    QTRY_VERIFY_WITH_TIMEOUT(!(board = game.windowAt(kBoard)).isEmpty(), 10000);
    const QRect grid = kBoard.adjusted(0, 0, 0, -25);
    const auto onScreen = [&] { return tilesOnScreen(xdo::screenshot(grid), BoardPicture::A, kFrameInset); };
    const auto shown = [](const Arrangement &cells) { return QList<int>(cells.begin(), cells.end()); };
    // The board the screen shows once it has settled away from old: every tile found, none moving.
    const auto settledFrom = [&](const QList<int> &old) {
        QElapsedTimer clock;
        clock.start();
        QList<int> cells;
        while ((cells = onScreen(), cells.contains(0) || cells == old) && clock.elapsed() < 10000)
            QTest::qWait(50);
        Arrangement settled{};
        if (!cells.contains(0))
            std::copy(cells.begin(), cells.end(), settled.begin());
        return settled;
    };
    const auto title = [&] { return xdo::windowName(board); };
    const Arrangement first = settledFrom(homeTiles());
    QVERIFY(first[0] != 0);
    QCOMPARE(title(), QStringLiteral("Trevalo — 0 mosse"));

    // The keyboard on the gap, then a click on NUOVA PARTITA: a new deal, and the keyboard stays on
    // the tiles, so that Left moves a tile and Space (on the gap) deals nothing.
    xdo::xdotool({"windowactivate", "--sync", board, "key", "v"});
    xdo::click(kBoard.topLeft() + QPoint(162, 337));
    const Arrangement dealt = settledFrom(shown(first));
    QVERIFY(dealt[0] != 0);
    PlainBoard plain;
    arrange(plain, dealt);
    const Slide slide = tileToSlide(plain, Slide::Left) ? Slide::Left : Slide::Right;
    dropOnGap(plain.tile(kClassic.gapTile()), plain.tile(tileToSlide(plain, slide)));
    xdo::xdotool({"key", slide == Slide::Left ? "Left" : "Right"});
    QTRY_COMPARE(onScreen(), shown(arrangementOf(plain)));
    xdo::xdotool({"key", "space"});
    QTest::qWait(500);
    QCOMPARE(onScreen(), shown(arrangementOf(plain)));
    QCOMPARE(title(), QStringLiteral("Trevalo — 1 mossa"));

    // A click on a tile three cells from the gap in its row (or its column) slides the three.
    const Cell gap = cellOf(plain, kClassic.gapTile());
    const Cell far = gap.column != 2 ? Cell{gap.column < 2 ? gap.column + 3 : gap.column - 3, gap.row}
                                     : Cell{gap.column, gap.row < 2 ? gap.row + 3 : gap.row - 3};
    const int distance = std::abs(far.column - gap.column) + std::abs(far.row - gap.row);
    const int clicked = tileAt(plain, far);
    for (const int tile : tilesToGap(plain, clicked))
        dropOnGap(plain.tile(kClassic.gapTile()), plain.tile(tile));
    xdo::click(grid.topLeft() + cellCorner(far) + QPoint(32, 32));
    QTRY_COMPARE(onScreen(), shown(arrangementOf(plain)));
    QCOMPARE(title(), QStringLiteral("Trevalo — %1 mosse").arg(1 + distance));

    // A tile dragged onto the gap, then a step taken back: each counts.
    const int beside = tileBesideGap(plain);
    const Cell from = cellOf(plain, beside);
    const Cell onto = cellOf(plain, kClassic.gapTile());
    xdo::drag(grid.topLeft() + cellCorner(from) + QPoint(32, 32), grid.topLeft() + cellCorner(onto) + QPoint(32, 32));
    dropOnGap(plain.tile(kClassic.gapTile()), plain.tile(beside));
    QTRY_COMPARE(onScreen(), shown(arrangementOf(plain)));
    QCOMPARE(title(), QStringLiteral("Trevalo — %1 mosse").arg(2 + distance));
    xdo::xdotool({"windowactivate", "--sync", board, "key", "--clearmodifiers", "ctrl+z"});
    dropOnGap(plain.tile(kClassic.gapTile()), plain.tile(beside));
    QTRY_COMPARE(onScreen(), shown(arrangementOf(plain)));
    QCOMPARE(title(), QStringLiteral("Trevalo — %1 mosse").arg(3 + distance));

    // P covers the board and the whole picture, and the counter stands; any key brings both back.
    xdo::xdotool({"key", "p"});
    QTRY_COMPARE(onScreen().count(0), 25);
    const QImage reference = xdo::screenshot(kReference);
    QCOMPARE(reference.pixel(10, 10), reference.pixel(300, 300)); // plain, no picture
    const QImage counterPaused = xdo::screenshot(kCounter);
    QTest::qWait(1500);
    QCOMPARE(xdo::screenshot(kCounter), counterPaused);
    xdo::xdotool({"key", "a"});
    QTRY_COMPARE(onScreen(), shown(arrangementOf(plain)));
    QTRY_VERIFY_WITH_TIMEOUT(xdo::screenshot(kCounter) != counterPaused, 3000);

    // Played home by keys, with a Space right behind the last arrow: the score box stays up for the
    // player to read it, and Return then closes it.
    const std::optional<QStringList> keys = arrowKeysToRestore(arrangementOf(plain));
    QVERIFY(keys);
    const QString box = game.playToTheScore(board, *keys + QStringList{"space"});
    QVERIFY(!box.isEmpty());
    QTest::qWait(700);
    QCOMPARE(game.messageBox(), box);
    game.dismissScore(box);
    QTRY_VERIFY(game.messageBox().isEmpty());
    xdo::closeWindow(board);
    QVERIFY(game.finished());
}

void DisplayGameTest::boardAnswersWhileItsPictureLoads()
{
    // Picture A's file is the largest picture the game takes, in as many progressive scans as it
    // takes: the slowest kind to read, seconds. Until it is read, the reference window shows the
    // game's own drawing of A.
    GameFolder folder;
    const QString photo = QDir(folder.path()).filePath(QString::fromLatin1(pictureFileName(BoardPicture::A)));
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(slowestJpeg()) > 0);
    file.close();
    const QImage corner =
            loadPictureFile(QFile::encodeName(photo), QSize(325, 325)).image.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(corner.size(), QSize(325, 325));
    Game game(folder);
    QVERIFY(!game.waitForMenu().isEmpty());
    // Chosen by keys, the board opens with its frame on a tile beside the gap, which Space moves.
    xdo::xdotool({"windowactivate", "--sync", game.menu(), "key", "--delay", "100", "Tab", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty() && !game.windowAt(kCounter).isEmpty(), 10000);
    const QString board = game.windowAt(kBoard);

    // While the file is read, the board shows its dealt tiles and takes a key, and the counter shows
    // its seconds.
    const QRect grid = kBoard.adjusted(0, 0, 0, -25);
    QList<int> dealt;
    QTRY_VERIFY((dealt = tilesOnScreen(xdo::screenshot(grid), BoardPicture::A, kFrameInset), !dealt.contains(0)));
    xdo::xdotool({"key", "space"});
    QTRY_VERIFY(tilesOnScreen(xdo::screenshot(grid), BoardPicture::A, kFrameInset) != dealt);
    QVERIFY(!game.windowAt(kCounter).isEmpty());
    QVERIFY2(xdo::screenshot(kReference) != corner, "the picture was read before the board could be seen to answer");

    // Then the picture's corner.
    QTRY_COMPARE_WITH_TIMEOUT(xdo::screenshot(kReference), corner, 30000);
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::windowsCannotBeLost()
{
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    Game game(folder);
    QVERIFY(game.chooseBoard(BoardPicture::A));
    QTRY_VERIFY_WITH_TIMEOUT(game.windows().size() == 3, 10000);
    const QString board = game.windowAt(kBoard);
    const QString counter = game.windowAt(kCounter);
    const QString reference = game.windowAt(kReference);

    // The window manager's close, as Alt+F4 sends it, leaves the companions where they are.
    xdo::closeWindow(counter);
    xdo::closeWindow(reference);
    QTest::qWait(500);
    QCOMPARE(game.windowAt(kCounter), counter);
    QCOMPARE(game.windowAt(kReference), reference);

    // A minimised window comes straight back, in its place.
    for (const QString &w : {board, counter}) {
        xdo::xdotool({"windowminimize", w});
        QTest::qWait(300);
        QTRY_VERIFY_WITH_TIMEOUT(game.windows().contains(w), 5000);
        QVERIFY(!xdo::property(w, QStringLiteral("_NET_WM_STATE")).contains(QLatin1String("_NET_WM_STATE_HIDDEN")));
    }
    QCOMPARE(game.windowAt(kBoard), board);
    QCOMPARE(game.windowAt(kCounter), counter);
    QCOMPARE(game.process().state(), QProcess::Running);

    // Closing the board still ends the game.
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayGameTest::secondStartBringsTheFirstForward()
{
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    Game first(folder);
    QVERIFY(!first.waitForMenu().isEmpty());

    // At the menu, then with a board open: the second start opens nothing and ends with status 0.
    for (bool boardOpen : {false, true}) {
        if (boardOpen) {
            first.clickThumbnail(BoardPicture::A);
            QTRY_VERIFY_WITH_TIMEOUT(first.windows().size() == 3, 10000);
        }
        const int windowsBefore = int(first.windows().size());
        // Another program's window has the keyboard when the second start comes.
        QWidget other;
        xdo::activateAnotherProgram(other);
        Game second(folder);
        QVERIFY(second.finished(10000));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QCOMPARE(second.process().readAllStandardError(), QByteArray());
        QCOMPARE(int(first.windows().size()), windowsBefore);
        QCOMPARE(first.process().state(), QProcess::Running);
        // The first game's board, or its menu, is the active window.
        const QString expected = boardOpen ? first.windowAt(kBoard) : first.menu();
        QTRY_COMPARE_WITH_TIMEOUT(xdo::xdotool({"getactivewindow"}).trimmed(), expected, 5000);
    }
    // A start the bus made for a request that the running game has taken (two came at once) ends at
    // once and shows nothing.
    Game lateService(folder, {"--dbus-service"});
    QVERIFY(lateService.finished(10000));
    QCOMPARE(lateService.process().exitCode(), 0);
    QCOMPARE(lateService.process().readAllStandardError(), QByteArray());
    QCOMPARE(int(first.windows().size()), 3);
    xdo::closeWindow(first.windowAt(kBoard));
    QVERIFY(first.finished());
    QCOMPARE(first.process().exitCode(), 0);
}

void DisplayGameTest::desktopReachesTheGameOnTheBus()
{
    // No game runs: the desktop's Activate has the session bus start one, which shows its menu.
    QCOMPARE(sessionbus::callGame(QStringLiteral("Activate"), {"{}"}).status, 0);
    QString menu;
    QTRY_VERIFY_WITH_TIMEOUT(!(menu = menuOnScreen()).isEmpty(), 10000);
    const qint64 pid = xdo::xdotool({"getwindowpid", menu}).trimmed().toLongLong();
    QVERIFY(pid > 0);

    // Asked again while another program has the keyboard, it brings that menu forward.
    {
        QWidget other;
        xdo::activateAnotherProgram(other);
        QCOMPARE(sessionbus::callGame(QStringLiteral("Activate"), {"{}"}).status, 0);
        QTRY_COMPARE_WITH_TIMEOUT(xdo::xdotool({"getactivewindow"}).trimmed(), menu, 5000);
    }

    // A file manager's Open: the waiting menu plays the picture, by its URI.
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    const QString uri = QStringLiteral("['file://%1/IMM1.JPG']").arg(folder.path());
    QCOMPARE(sessionbus::callGame(QStringLiteral("Open"), {uri, "{}"}).status, 0);
    QString board;
    QTRY_VERIFY_WITH_TIMEOUT(!(board = boardOf(pid)).isEmpty(), 10000);

    // With the board in play, another Open brings it forward and answers why nothing opened.
    {
        QWidget other;
        xdo::activateAnotherProgram(other);
        const sessionbus::Answer busy = sessionbus::callGame(QStringLiteral("Open"), {uri, "{}"});
        QCOMPARE(busy.status, 1);
        QVERIFY2(busy.reply.contains(QLatin1String("io.github.trevalo.Trevalo.Error.GameInProgress")),
                 qPrintable(busy.reply));
        QTRY_COMPARE_WITH_TIMEOUT(xdo::xdotool({"getactivewindow"}).trimmed(), board, 5000);
    }
    // Neither a web address nor an action is the game's to take.
    QVERIFY(sessionbus::callGame(QStringLiteral("Open"), {"['https://example.org/IMM1.JPG']", "{}"})
                    .reply.contains(QLatin1String("InvalidArgs")));
    QVERIFY(sessionbus::callGame(QStringLiteral("ActivateAction"), {"nuova", "[]", "{}"})
                    .reply.contains(QLatin1String("NotSupported")));
    // Nor a URI longer than any path; and a folder, a pipe or no file at all is answered at once with
    // why, never with a yes.
    const QString longUri = QStringLiteral("['file:///%1']").arg(QString(20000, QLatin1Char('a')));
    QVERIFY(sessionbus::callGame(QStringLiteral("Open"), {longUri, "{}"}).reply.contains(QLatin1String("InvalidArgs")));
    const QString pipe = QDir(folder.path()).filePath(QStringLiteral("tubo.jpg"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QStringList notFiles = {folder.path(), pipe, folder.path() + QStringLiteral("/nessuna.jpg")};
    for (const QString &path : notFiles) {
        const sessionbus::Answer answer =
                sessionbus::callGame(QStringLiteral("Open"), {QStringLiteral("['file://%1']").arg(path), "{}"});
        QCOMPARE(answer.status, 1);
        QVERIFY2(answer.reply.contains(QLatin1String("io.github.trevalo.Trevalo.Error.NotAPictureFile")),
                 qPrintable(answer.reply));
    }

    // Closing the board still ends the game, and frees the id for the next one.
    xdo::closeWindow(board);
    QTRY_VERIFY_WITH_TIMEOUT(kill(pid_t(pid), 0) != 0, 5000);

    // A file manager's Open with no game running: the bus starts one, which plays the picture
    // straight away, with no menu.
    QCOMPARE(sessionbus::callGame(QStringLiteral("Open"), {uri, "{}"}).status, 0);
    QString started;
    QTRY_VERIFY_WITH_TIMEOUT(
            !(started = xdo::xdotool({"search", "--onlyvisible", "--name", "^Trevalo — "}).trimmed()).isEmpty(), 10000);
    const qint64 startedPid = xdo::xdotool({"getwindowpid", started.section('\n', 0, 0)}).trimmed().toLongLong();
    QVERIFY(startedPid > 0 && startedPid != pid);
    QTRY_VERIFY_WITH_TIMEOUT(!(board = boardOf(startedPid)).isEmpty(), 10000);
    QCOMPARE(menuOnScreen(), QString());
    xdo::closeWindow(board);
    QTRY_VERIFY_WITH_TIMEOUT(kill(pid_t(startedPid), 0) != 0, 5000);
}

void DisplayGameTest::withoutSessionBusEachStartPlaysAlone()
{
    // A bare X server with no session bus: each start is a game of its own, and says nothing of it.
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    QVERIFY(folder.addSample(QStringLiteral("IMMB1.JPG")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=%1/no-bus").arg(folder.path()));
    Game first(folder, {}, environment);
    QVERIFY(!first.waitForMenu().isEmpty());
    Game second(folder, {}, environment);
    QVERIFY(!second.waitForMenu().isEmpty());

    const QString board = openBoardAByKeys(second);
    QVERIFY(!board.isEmpty());
    xdo::closeWindow(board);
    QVERIFY(second.finished());
    QCOMPARE(second.process().exitCode(), 0);
    QCOMPARE(first.process().state(), QProcess::Running);
    xdo::closeWindow(first.menu());
    QVERIFY(first.finished());
    QCOMPARE(first.process().exitCode(), 0);
    QCOMPARE(first.process().readAllStandardError(), QByteArray());
    QCOMPARE(second.process().readAllStandardError(), QByteArray());
}

void DisplayGameTest::secondStartPastAGameThatDoesNotAnswer()
{
    // A game that holds the id but hangs: a second start waits for it a few seconds, then plays.
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    QVERIFY(folder.addSample(QStringLiteral("IMMB1.JPG")));
    Game hung(folder);
    QVERIFY(!hung.waitForMenu().isEmpty());
    QCOMPARE(kill(pid_t(hung.pid()), SIGSTOP), 0);
    Game second(folder);
    const bool shown = !second.waitForMenu(20000).isEmpty();
    kill(pid_t(hung.pid()), SIGCONT);
    QVERIFY(shown);
    QCOMPARE(second.process().readAllStandardError(), QByteArray());
    xdo::closeWindow(second.menu());
    QVERIFY(second.finished());
    QCOMPARE(second.process().exitCode(), 0);
}

void DisplayGameTest::keyboardWithoutWindowManager()
{
    // Run by itself on a display with no window manager (a kiosk session), where nothing gives a
    // window the keyboard but the program itself.
    if (xdo::run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id")))
        QSKIP("needs a display with no window manager: the tst_display_no_wm run");
    GameFolder folder;
    QVERIFY(folder.addSample(QStringLiteral("IMM1.JPG")));
    Game game(folder);
    QVERIFY(!game.waitForMenu().isEmpty());
    // The pointer rests away from every window, where it would otherwise take the keys with it.
    xdo::xdotool({"mousemove", "1270", "1010", "sleep", "0.3"});

    // Tab, Return: picture A, chosen with no click.
    xdo::xdotool({"key", "--delay", "150", "Tab", "Return"});
    QString board;
    QTRY_VERIFY_WITH_TIMEOUT(game.windows().size() == 3, 10000);
    for (const QString &w : game.windows())
        if (xdo::clientRect(w).size() == kBoard.size())
            board = w;
    QVERIFY(!board.isEmpty());
    const QRect tiles = xdo::clientRect(board).adjusted(0, 0, 0, -25);

    // Then an arrow moves a tile, again with no click.
    QList<int> cells;
    QTRY_VERIFY((cells = tilesOnScreen(xdo::screenshot(tiles), BoardPicture::A, kFrameInset), !cells.contains(0)));
    Arrangement dealt{};
    std::copy(cells.begin(), cells.end(), dealt.begin());
    PlainBoard played;
    arrange(played, dealt);
    const auto [key, slide] =
            tileToSlide(played, Slide::Left) ? std::pair("Left", Slide::Left) : std::pair("Right", Slide::Right);
    QVERIFY(dropOnGap(played.tile(kClassic.gapTile()), played.tile(tileToSlide(played, slide))));
    const Arrangement expected = arrangementOf(played);
    xdo::xdotool({"key", key});
    QTRY_VERIFY((cells = tilesOnScreen(xdo::screenshot(tiles), BoardPicture::A, kFrameInset),
                 std::equal(cells.begin(), cells.end(), expected.begin())));
}

QTEST_MAIN(DisplayGameTest)
#include "tst_display_game.moc"

void DisplayGameTest::closingDuringASlowReadEndsTheGame()
{
    // Picture A's file is the slowest the game reads: seconds of one core. The board is closed while
    // it is read, and the game ends without waiting for the read.
    GameFolder folder;
    QVERIFY(folder.write(QString::fromLatin1(pictureFileName(BoardPicture::A)), slowestJpeg()));
    Game game(folder);
    QVERIFY(game.chooseBoard(BoardPicture::A));
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty(), 10000);
    QElapsedTimer clock;
    clock.start();
    xdo::closeWindow(game.windowAt(kBoard));
    QVERIFY(game.finished());
    qInfo("the game ended %lld ms after the close", clock.elapsed());
    QCOMPARE(game.process().exitCode(), 0);
    // Ended by the close, not by the read being over: the read alone takes longer than this.
    QVERIFY2(clock.elapsed() < 1000, "the game waited for its picture file");
}

void DisplayGameTest::closeRequestsWithoutWindowManager()
{
    GameFolder folder;
    // Fifty starts, each closed at another moment: as the menu maps, while it settles, once idle.
    for (int run = 0; run < 50; ++run) {
        Game game(folder);
        const QString menu = game.waitForMenu();
        QVERIFY2(!menu.isEmpty(), qPrintable(QStringLiteral("start %1 showed no menu").arg(run)));
        QTest::qWait(run % 5 * 150);
        xdo::deleteWindow(menu);
        QVERIFY2(game.finished(), qPrintable(QStringLiteral("close %1 was lost").arg(run)));
        QCOMPARE(game.process().exitCode(), 0);
    }
}
