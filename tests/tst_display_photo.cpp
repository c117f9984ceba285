// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own picture with the real game on a real X display: from the command line, dropped on
// the menu from another program, handed over by a second start, and refused when it cannot be played.
#include "boardfixture.h"
#include "encodedpictures.h"
#include "gameprocess.h"
#include "hostilepictures.h"
#include "keyplan.h"
#include "phonepictures.h"
#include "pngwriter.h"
#include "sessionbus.h"

#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <sys/types.h>

namespace {

const QRect kBoard(61, 87, 325, 350);
const QRect kReference(391, 112, 325, 325);
const QRect kGrid(kBoard.topLeft(), QSize(325, 325));

// The 25 cells of the player's square, each its own colour.
QRgb cellColour(int column, int row) { return qRgb(30 + column * 50, 30 + row * 50, 230 - (column + row) * 22); }

// A portrait photo whose centred square holds the cells of a grid of columns a side, grey above and
// below it.
QImage cellPicture(int columns = 5)
{
    QImage picture(QSize(600, 900), QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 128));
    QPainter painter(&picture);
    const int cell = 600 / columns;
    for (int row = 0; row < columns; ++row)
        for (int column = 0; column < columns; ++column)
            painter.fillRect(QRect(column * cell, 150 + row * cell, cell, cell), QColor(cellColour(column, row)));
    painter.end();
    return picture;
}
QByteArray cellPhoto(int columns = 5) { return encoded(cellPicture(columns), "PNG"); }

// Whether two colours differ by at most tolerance in every channel: a lossy format's cells.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
            && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// This process's child started as a decoder process, or 0 while there is none.
pid_t decoderOf(qint64 game)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (entry.toInt() > 0 && status.open(QIODevice::ReadOnly) && command.open(QIODevice::ReadOnly)
            && status.readAll().contains(QByteArray("\nPPid:\t") + QByteArray::number(game) + '\n')
            && command.readAll().contains("--decode-picture"))
            return pid_t(entry.toInt());
    }
    return 0;
}

// Which tile stands on each cell of the board on screen, told by the colour in the cell's middle; the
// gap tile shows the emblem, no cell's colour. 0 where the screen shows neither.
QList<int> tilesOnScreen(const QImage &shown, Grid grid = kClassic)
{
    QList<int> tiles;
    int gaps = 0;
    const int columns = grid.columns();
    for (int cell = 0; cell < grid.tileCount(); ++cell) {
        const QRgb colour = shown.pixel(cellCorner(grid.cellAt(cell), grid.cellPixels()) + QPoint(20, 20));
        int tile = 0;
        for (int n = 1; n < grid.gapTile() && !tile; ++n)
            if (colour == cellColour((n - 1) % columns, (n - 1) / columns))
                tile = n;
        if (!tile && ++gaps == 1)
            tile = grid.gapTile();
        tiles << tile;
    }
    return tiles;
}

// The board window's client area for a grid: its corner stays, its side is the grid's.
QRect boardPlace(Grid grid) { return {kBoard.topLeft(), QSize(grid.sidePixels(), grid.sidePixels() + 25)}; }

// The game's environment with a settings folder of its own.
QProcessEnvironment withSettingsIn(const QTemporaryDir &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    return environment;
}

// A window of another program, a file manager's, that drags a file when pressed: offering to move or
// copy it and proposing a move, as a drag within a file manager does. It would delete the file were
// the drop taken as a move.
class FileSource : public QWidget
{
public:
    explicit FileSource(const QString &path)
        : m_path(path)
    {
        setWindowTitle(QStringLiteral("a file manager"));
        resize(120, 80);
    }
    // What the drop's target answered, once the drag is over.
    Qt::DropAction answered() const { return m_answered; }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_path)});
        drag->setMimeData(data);
        m_answered = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
        if (m_answered == Qt::MoveAction)
            QFile::remove(m_path);
    }

private:
    QString m_path;
    Qt::DropAction m_answered = Qt::IgnoreAction;
};

} // namespace

class DisplayPhotoTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureOnTheCommandLineIsWon();
    void chosenSizeIsWonAndKept();
    void refusedOnTheCommandLine_data();
    void refusedOnTheCommandLine();
    void droppedOnTheMenu();
    void secondStartHandsItOver();
    void handOverReplacesAMessage();
    void handOverDuringASlowRead();
    void somethingOnScreenWhileASlowPictureIsRead();
    void heicPortraitPlaysUpright();
    void everyFormatPlaysThroughItsDecoderProcess_data();
    void everyFormatPlaysThroughItsDecoderProcess();
    void aDecoderThatDiesIsARefusal();
};

void DisplayPhotoTest::pictureOnTheCommandLineIsWon()
{
    GameFolder folder;
    QVERIFY(folder.write(QStringLiteral("mare.png"), cellPhoto()));
    Game game(folder, {QDir(folder.path()).filePath(QStringLiteral("mare.png"))});

    // Straight to the board, with its counter and reference window, and no menu.
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty() && !game.windowAt(kReference).isEmpty(), 10000);
    QCOMPARE(game.menu(), QString());
    const QString board = game.windowAt(kBoard);

    // The reference window shows the photo's square, its cells where the tiles' homes are.
    const QImage reference = xdo::screenshot(kReference);
    for (int cell = 0; cell < 25; ++cell)
        QCOMPARE(reference.pixel(cellCorner(kClassic.cellAt(cell)) + QPoint(32, 32)), cellColour(cell % 5, cell / 5));

    // The dealt board, read off the screen, solved and played by the arrow keys.
    QList<int> cells;
    QTRY_VERIFY((cells = tilesOnScreen(xdo::screenshot(kGrid)), !cells.contains(0)));
    Arrangement dealt{};
    std::copy(cells.begin(), cells.end(), dealt.begin());
    const std::optional<QStringList> solution = arrowKeysToRestore(dealt);
    QVERIFY(solution);

    // The score box over the photo whole again.
    const QString box = game.playToTheScore(board, *solution);
    QVERIFY(!box.isEmpty());
    QCOMPARE(tilesOnScreen(xdo::screenshot(kGrid)), homeTiles());
    game.dismissScore(box);
    QTRY_VERIFY(!game.windows().contains(box));
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayPhotoTest::chosenSizeIsWonAndKept()
{
    GameFolder folder;
    QVERIFY(folder.write(QStringLiteral("mare.png"), cellPhoto(3)));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("mare.png"));
    const QTemporaryDir settings;
    const Grid three = gridOf(3);
    const Grid eight = gridOf(8);
    {
        Game game(folder, {QStringLiteral("--size"), QStringLiteral("3"), path}, withSettingsIn(settings));
        QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(boardPlace(three)).isEmpty(), 10000);
        const QString board = game.windowAt(boardPlace(three));
        // Its nine tiles read off the screen; a click on the tile at the far end of the gap's row
        // slides the row, and the rest is won by the arrow keys.
        const QRect grid(kBoard.topLeft(), QSize(three.sidePixels(), three.sidePixels()));
        QList<int> cells;
        QTRY_VERIFY((cells = tilesOnScreen(xdo::screenshot(grid), three), !cells.contains(0)));
        const Cell gap = three.cellAt(int(cells.indexOf(three.gapTile())));
        const Cell far{gap.column < 2 ? 2 : 0, gap.row};
        xdo::click(grid.topLeft() + cellCorner(far, three.cellPixels()) + QPoint(54, 54));
        QTRY_VERIFY_WITH_TIMEOUT(
                xdo::windowName(board) == QStringLiteral("Trevalo — %1 mosse").arg(std::abs(far.column - gap.column))
                        || xdo::windowName(board) == QStringLiteral("Trevalo — 1 mossa"),
                5000);
        QTRY_VERIFY((cells = tilesOnScreen(xdo::screenshot(grid), three),
                     cells.indexOf(three.gapTile()) == three.index(far)));
        Arrangement dealt(three);
        std::copy(cells.begin(), cells.end(), dealt.tiles.begin());
        const std::optional<QStringList> solution = arrowKeysToRestore(dealt);
        QVERIFY(solution);
        const QString box = game.playToTheScore(board, *solution);
        QVERIFY(!box.isEmpty());
        QCOMPARE(tilesOnScreen(xdo::screenshot(grid), three), homeTiles(three));
        game.dismissScore(box);
        QTRY_VERIFY(!game.windows().contains(box));

        // Five steps up with Ctrl++, each a new game, to 8 x 8; a move there counts.
        xdo::xdotool({"windowactivate", "--sync", board, "key", "--delay", "50", "ctrl+plus", "ctrl+plus", "ctrl+plus",
                      "ctrl+plus", "ctrl+plus"});
        QTRY_COMPARE_WITH_TIMEOUT(xdo::clientRect(board), boardPlace(eight), 5000);
        QCOMPARE(xdo::windowName(board), QStringLiteral("Trevalo — 0 mosse"));
        // A hint, and Space plays the tile it names.
        xdo::xdotool({"key", "--delay", "100", "h", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(xdo::windowName(board), QStringLiteral("Trevalo — 1 mossa"), 5000);
        xdo::closeWindow(board);
        QVERIFY(game.finished());
        QCOMPARE(game.process().exitCode(), 0);
    }
    // The next start cuts the picture as the last board was, with nothing said.
    Game again(folder, {path}, withSettingsIn(settings));
    QTRY_VERIFY_WITH_TIMEOUT(!again.windowAt(boardPlace(eight)).isEmpty(), 10000);
    xdo::closeWindow(again.windowAt(boardPlace(eight)));
    QVERIFY(again.finished());
}

void DisplayPhotoTest::refusedOnTheCommandLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QImage small(QSize(10, 10), QImage::Format_RGB32);
    small.fill(Qt::green);
    QTest::newRow("10 x 10") << encoded(small, "PNG")
                             << "l'immagine è troppo piccola (10 x 10 pixel; ne servono almeno 25 per lato)";
    const QByteArray photo = cellPhoto();
    QTest::newRow("damaged") << photo.left(photo.size() / 2)
                             << "l'immagine è incompleta: il file è troncato o danneggiato";
    // Refused before any read, by this start itself: still in a message box, as from a file manager
    // nobody sees standard error.
    QTest::newRow("empty") << QByteArray() << "il file è vuoto";
    QTest::newRow("missing") << QByteArray("(none)") << "il file non esiste";
    QTest::newRow("a folder") << QByteArray("(folder)") << "è una cartella, non un file";
}

void DisplayPhotoTest::refusedOnTheCommandLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    GameFolder folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("foto.png"));
    if (content == "(folder)")
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("foto.png")));
    else if (content != "(none)")
        QVERIFY(folder.write(QStringLiteral("foto.png"), content));
    Game game(folder, {path});
    // The message, and no board behind it; once it is dismissed, the game ends with status 1.
    QString box;
    QTRY_VERIFY_WITH_TIMEOUT(!(box = game.messageBox()).isEmpty(), 10000);
    QCOMPARE(game.windowAt(kBoard), QString());
    QCOMPARE(game.menu(), QString());
    xdo::xdotool({"windowactivate", "--sync", box, "key", "--clearmodifiers", "Return"});
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 1);
    QCOMPARE(QString::fromUtf8(game.process().readAllStandardError()),
             QStringLiteral("trevalo: Impossibile caricare l'immagine \"%1\": %2.\n").arg(path, problem));
}

void DisplayPhotoTest::droppedOnTheMenu()
{
    GameFolder folder;
    QVERIFY(folder.write(QStringLiteral("mare.png"), cellPhoto()));
    Game game(folder);
    const QString menu = game.waitForMenu();
    QVERIFY(!menu.isEmpty());

    // Dragged from another program's window, dropped on the menu's middle.
    FileSource source(QDir(folder.path()).filePath(QStringLiteral("mare.png")));
    source.move(600, 600);
    source.show();
    QVERIFY(QTest::qWaitForWindowExposed(&source));
    const QPoint from = source.mapToGlobal(source.rect().center());
    xdo::drag(from, xdo::clientRect(menu).center());

    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty() && !game.windowAt(kReference).isEmpty(), 10000);
    QTRY_COMPARE(game.menu(), QString());
    // Taken as a copy, though a move was proposed: the photo is still there.
    QCOMPARE(source.answered(), Qt::CopyAction);
    QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("mare.png"))));
    const QImage reference = xdo::screenshot(kReference);
    QCOMPARE(reference.pixel(32, 32), cellColour(0, 0));
    QCOMPARE(reference.pixel(292, 292), cellColour(4, 4));
    xdo::closeWindow(game.windowAt(kBoard));
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayPhotoTest::secondStartHandsItOver()
{
    GameFolder folder;
    QVERIFY(folder.write(QStringLiteral("mare.png"), cellPhoto()));
    // Its settings of its own: the size the second start asks for is kept there, not for the tests after.
    const QTemporaryDir settings;
    Game first(folder, {}, withSettingsIn(settings));
    QVERIFY(!first.waitForMenu().isEmpty());

    // Given by a name relative to the second start's own folder: the first game, elsewhere, still
    // finds it, as the desktop's Open hands it the file's URI, with the token a Wayland compositor
    // gave the second start for the first to take the focus with, and the size it was given.
    sessionbus::ApplicationCalls calls;
    QVERIFY(calls.ready());
    QProcess second;
    QProcessEnvironment environment = withSettingsIn(settings);
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("gettone-di-prova"));
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(folder.path());
    second.start(folder.program(), {QStringLiteral("--size"), QStringLiteral("4"), QStringLiteral("mare.png")});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardError(), QByteArray());
    const QString seen = calls.seen();
    QVERIFY2(seen.contains(QLatin1String("interface=org.freedesktop.Application; member=Open"))
                     && seen.contains(QStringLiteral("string \"file://%1/mare.png\"").arg(folder.path()))
                     && seen.contains(QLatin1String("string \"activation-token\""))
                     && seen.contains(QLatin1String("string \"gettone-di-prova\""))
                     && seen.contains(QLatin1String("string \"trevalo-size\"")),
             qPrintable(seen));
    const QRect board = boardPlace(gridOf(4));
    QTRY_VERIFY_WITH_TIMEOUT(!first.windowAt(board).isEmpty() && !first.windowAt(kReference).isEmpty(), 10000);
    QTRY_COMPARE(xdo::screenshot(kReference).pixel(32, 32), cellColour(0, 0));

    // With a board in play, a third start with a picture opens nothing: it brings the board forward
    // and says why it ends.
    QWidget other;
    xdo::activateAnotherProgram(other);
    QProcess third;
    third.start(folder.program(), {QDir(folder.path()).filePath(QStringLiteral("mare.png"))});
    QVERIFY(third.waitForFinished(10000));
    QCOMPARE(third.exitCode(), 1);
    QCOMPARE(
            third.readAllStandardError(),
            QStringLiteral("trevalo: una partita è in corso su questo schermo; il suo tabellone viene portato in primo "
                           "piano\n")
                    .toUtf8());
    QCOMPARE(int(first.windows().size()), 3);
    QTRY_COMPARE_WITH_TIMEOUT(xdo::xdotool({"getactivewindow"}).trimmed(), first.windowAt(board), 5000);
    xdo::closeWindow(first.windowAt(board));
    QVERIFY(first.finished());
    QCOMPARE(first.process().exitCode(), 0);
}

void DisplayPhotoTest::handOverReplacesAMessage()
{
    // Started with a damaged photo: its message is up when a good one is handed over.
    GameFolder folder;
    const QByteArray photo = cellPhoto();
    QVERIFY(folder.write(QStringLiteral("rotta.png"), photo.left(photo.size() / 2)));
    QVERIFY(folder.write(QStringLiteral("mare.png"), photo));
    Game game(folder, {QDir(folder.path()).filePath(QStringLiteral("rotta.png"))});
    QString box;
    QTRY_VERIFY_WITH_TIMEOUT(!(box = game.messageBox()).isEmpty(), 10000);
    QProcess second;
    second.start(folder.program(), {QDir(folder.path()).filePath(QStringLiteral("mare.png"))});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);

    // The message gives way to the board, which plays: a key moves a tile, and the game goes on.
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty() && !game.windowAt(kReference).isEmpty(), 10000);
    QTRY_COMPARE(game.messageBox(), QString());
    const QString board = game.windowAt(kBoard);
    QList<int> dealt;
    QTRY_VERIFY((dealt = tilesOnScreen(xdo::screenshot(kGrid)), !dealt.contains(0)));
    xdo::xdotool({"windowactivate", "--sync", board, "key", "--clearmodifiers", "Left", "Up", "Right", "Down"});
    QTRY_VERIFY(tilesOnScreen(xdo::screenshot(kGrid)) != dealt);
    QCOMPARE(game.process().state(), QProcess::Running);
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayPhotoTest::handOverDuringASlowRead()
{
    // A photo that takes seconds to read, then another handed over meanwhile: the second start says
    // what the game is doing, and the first photo's board comes.
    GameFolder folder;
    QVERIFY(folder.write(QStringLiteral("lenta.jpg"), slowestJpeg()));
    QVERIFY(folder.write(QStringLiteral("mare.png"), cellPhoto()));
    Game game(folder, {QDir(folder.path()).filePath(QStringLiteral("lenta.jpg"))});
    QTest::qWait(300);
    QProcess second;
    second.start(folder.program(), {QDir(folder.path()).filePath(QStringLiteral("mare.png"))});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(second.readAllStandardError()),
             QStringLiteral("trevalo: il gioco sta leggendo un'altra immagine, il cui tabellone è in arrivo\n"));
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty(), 20000);
    xdo::closeWindow(game.windowAt(kBoard));
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayPhotoTest::somethingOnScreenWhileASlowPictureIsRead()
{
    // A 100-megapixel photo takes a second or two to read: a small window says so meanwhile, then
    // gives way to the board.
    GameFolder folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("grande.png"));
    QVERIFY(writeLargePng(path, QSize(10000, 10000)));
    Game game(folder, {path});
    const auto notice = [&] {
        for (const QString &w : game.windows())
            if (xdo::windowName(w) == QLatin1String("Trevalo") && xdo::clientRect(w).size() == QSize(360, 90))
                return w;
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!notice().isEmpty() || !game.windowAt(kBoard).isEmpty(), 10000);
    QVERIFY2(!notice().isEmpty(), "the board came before anything said the picture was being read");
    QCOMPARE(game.windowAt(kBoard), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty(), 20000);
    QTRY_COMPARE(notice(), QString());
    xdo::closeWindow(game.windowAt(kBoard));
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayPhotoTest::heicPortraitPlaysUpright()
{
    // A phone held upright stores the sensor's rows sideways and marks the quarter turn that stands
    // them up: the portrait's cells, stored turned a quarter to the left.
    const QImage portrait = QImage::fromData(cellPhoto());
    const QImage stored = portrait.transformed(QTransform().rotate(-90));
    GameFolder folder;
    QVERIFY(folder.write(QStringLiteral("ritratto.heic"), heifPicture(stored, HeifCodec::Hevc, 6)));
    Game game(folder, {QDir(folder.path()).filePath(QStringLiteral("ritratto.heic"))});
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty() && !game.windowAt(kReference).isEmpty(), 10000);
    const QImage reference = xdo::screenshot(kReference);
    for (int cell = 0; cell < 25; ++cell) {
        const QRgb shown = reference.pixel(cellCorner(kClassic.cellAt(cell)) + QPoint(32, 32)),
                   expected = cellColour(cell % 5, cell / 5);
        QVERIFY2(qAbs(qRed(shown) - qRed(expected)) < 12 && qAbs(qGreen(shown) - qGreen(expected)) < 12
                         && qAbs(qBlue(shown) - qBlue(expected)) < 12,
                 qPrintable(QStringLiteral("cell %1 shows %2").arg(cell).arg(shown, 0, 16)));
    }
    // And it plays: the dealt tiles move by the keys.
    const QString board = game.windowAt(kBoard);
    const QImage dealt = xdo::screenshot(kGrid);
    xdo::xdotool({"windowactivate", "--sync", board, "key", "--clearmodifiers", "Left", "Up", "Right", "Down"});
    QTRY_VERIFY(xdo::screenshot(kGrid) != dealt);
    xdo::closeWindow(board);
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

QTEST_MAIN(DisplayPhotoTest)
void DisplayPhotoTest::everyFormatPlaysThroughItsDecoderProcess_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("tolerance");
    const QImage picture = cellPicture();
    QTest::newRow("JPEG") << "mare.jpg" << encoded(picture, "JPEG") << 12;
    QTest::newRow("PNG") << "mare.png" << encoded(picture, "PNG") << 0;
    QTest::newRow("GIF") << "mare.gif" << gif(picture) << 12;
    QTest::newRow("HEIC") << "mare.heic" << heifPicture(picture, HeifCodec::Hevc) << 12;
    QTest::newRow("AVIF") << "mare.avif" << heifPicture(picture, HeifCodec::Av1) << 12;
    QTest::newRow("WebP") << "mare.webp" << webpPicture(picture) << 12;
}

void DisplayPhotoTest::everyFormatPlaysThroughItsDecoderProcess()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, tolerance);
    GameFolder folder;
    QVERIFY(folder.write(name, content));
    Game game(folder, {QDir(folder.path()).filePath(name)});
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty() && !game.windowAt(kReference).isEmpty(), 10000);
    const QImage reference = xdo::screenshot(kReference);
    for (const auto &[column, row] : {std::pair{0, 0}, {4, 4}, {2, 3}})
        QVERIFY2(near(reference.pixel(32 + column * 65, 32 + row * 65), cellColour(column, row), tolerance),
                 qPrintable(QStringLiteral("cell %1, %2").arg(column).arg(row)));
    QCOMPARE(decoderOf(game.pid()), 0);
    xdo::closeWindow(game.windowAt(kBoard));
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

void DisplayPhotoTest::aDecoderThatDiesIsARefusal()
{
    // A 100-megapixel photo handed to the waiting menu, its decoder process ended by a crash while it
    // reads: the game says so, and its menu takes the next picture.
    GameFolder folder;
    const QString large = QDir(folder.path()).filePath(QStringLiteral("grande.png"));
    QVERIFY(writeLargePng(large, QSize(10000, 10000)));
    QVERIFY(folder.write(QStringLiteral("mare.png"), cellPhoto()));
    Game game(folder);
    QVERIFY(!game.waitForMenu().isEmpty());
    QCOMPARE(sessionbus::callGame(QStringLiteral("Open"), {QStringLiteral("['file://%1']").arg(large), "{}"}).status,
             0);
    pid_t decoder = 0;
    QTRY_VERIFY_WITH_TIMEOUT((decoder = decoderOf(game.pid())) != 0, 5000);
    QCOMPARE(kill(decoder, SIGSEGV), 0);
    QString box;
    QTRY_VERIFY_WITH_TIMEOUT(!(box = game.messageBox()).isEmpty(), 10000);
    QString errors;
    QTRY_VERIFY((errors += QString::fromUtf8(game.process().readAllStandardError()),
                 errors.contains(
                         QStringLiteral("il file non si è potuto leggere in sicurezza: il lettore si è interrotto"))));
    QVERIFY(game.windowAt(kBoard).isEmpty());
    xdo::xdotool({"windowactivate", "--sync", box, "key", "--clearmodifiers", "Return"});
    QTRY_VERIFY(game.messageBox().isEmpty());
    QVERIFY(!game.menu().isEmpty());
    const QString photo = QStringLiteral("['file://%1/mare.png']").arg(folder.path());
    QCOMPARE(sessionbus::callGame(QStringLiteral("Open"), {photo, "{}"}).status, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!game.windowAt(kBoard).isEmpty(), 10000);
    xdo::closeWindow(game.windowAt(kBoard));
    QVERIFY(game.finished());
    QCOMPARE(game.process().exitCode(), 0);
}

#include "tst_display_photo.moc"
