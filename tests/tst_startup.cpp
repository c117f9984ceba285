// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the real game from a shell: arguments, and displays that are there, dead or missing.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An X display with no server behind it.
const QString kDeadDisplay = QStringLiteral(":987");

QProcessEnvironment cleanEnvironment(const QString &runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtimeDir + QStringLiteral("/config"));
    return environment;
}

// A headless Wayland compositor listening at runtimeDir/name, for as long as it lives.
class Weston
{
public:
    // Returns before the compositor is ready, or even if it could not be started; call listening()
    // before relying on the socket.
    Weston(const QString &runtimeDir, const QString &name)
        : m_socket(runtimeDir + '/' + name)
    {
        QProcessEnvironment environment = cleanEnvironment(runtimeDir);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral("weston"),
                        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + name,
                         QStringLiteral("--idle-time=0")});
    }
    // Asks first and gives the compositor three seconds to leave in good order, then kills it. The
    // directory with the socket must outlive this object.
    ~Weston()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }
    // Takes the socket's appearance as the sign of readiness, looking every 50 ms for at most ten
    // seconds. A new QFileInfo is made each time because one object may keep its first answer. The
    // last look decides, so a socket that appears just at the deadline still counts.
    bool listening() const
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo(m_socket).exists() && clock.elapsed() < 10000)
            QTest::qWait(50);
        return QFileInfo(m_socket).exists();
    }

private:
    QString m_socket;
    QProcess m_process;
};

} // namespace

// Runs the built game as a separate process and judges it from outside, by its exit status, its
// two output streams and, in the last test, its answer on a session bus. The environment given to
// each process decides which displays it can find.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arguments_data();
    void arguments();
    void noDisplayToOpen_data();
    void noDisplayToOpen();
    void deadXServerFallsBackToWayland();
};

// Runs before the other tests, and a failure here keeps them from running. An X server for display
// :987 would listen at the socket X987, and with one there the rows about a dead display would
// mean nothing.
void StartupTest::initTestCase()
{
    QVERIFY2(!QFile::exists(QStringLiteral("/tmp/.X11-unix/X987")), "display :987 is taken on this machine");
}

void StartupTest::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("firstLine"); // of standard output for status 0, of standard error otherwise
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QStringLiteral("Usage: " TREVALO_EXECUTABLE " [options] [picture]");
    QTest::newRow("-h") << QStringList{"-h"} << 0
                        << QStringLiteral("Usage: " TREVALO_EXECUTABLE " [options] [picture]");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("trevalo " TREVALO_VERSION);
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringLiteral("trevalo " TREVALO_VERSION);
    QTest::newRow("an unknown option") << QStringList{"--fullscreen"} << 2 << "trevalo: Unknown option 'fullscreen'.";
    QTest::newRow("a picture, with no display to play it on")
            << QStringList{TREVALO_SAMPLES "/IMM1.JPG"} << 1
            << "trevalo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start the game "
               "from a desktop session";
    QTest::newRow("a picture that is not there")
            << QStringList{"/nonexistent/mare.jpg"} << 1
            << "trevalo: Impossibile caricare l'immagine \"/nonexistent/mare.jpg\": il file non esiste.";
    QTest::newRow("two pictures") << QStringList{"mare.jpg", "lago.png"} << 2
                                  << "trevalo: takes one picture file at most: 'mare.jpg' 'lago.png'";
    QTest::newRow("the bus's start given a picture")
            << QStringList{"--dbus-service", "mare.jpg"} << 2
            << "trevalo: --dbus-service takes no picture: the desktop hands it over through the session bus";
    QTest::newRow("the bus's start, with no display to show anything on")
            << QStringList{"--dbus-service"} << 1
            << "trevalo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start the game "
               "from a desktop session";
    QTest::newRow("a size of 2") << QStringList{"--size", "2", "mare.jpg"} << 2
                                 << "trevalo: --size takes a number of tiles a side from 3 to 8, not '2'";
    QTest::newRow("a size of 9") << QStringList{"--size=9", "mare.jpg"} << 2
                                 << "trevalo: --size takes a number of tiles a side from 3 to 8, not '9'";
    QTest::newRow("a size that is no number")
            << QStringList{"--size", "4x4", "mare.jpg"} << 2
            << "trevalo: --size takes a number of tiles a side from 3 to 8, not '4x4'";
    QTest::newRow("a size with no number")
            << QStringList{"mare.jpg", "--size"} << 2 << "trevalo: Missing value after '--size'.";
    QTest::newRow("the bus's start given a size")
            << QStringList{"--dbus-service", "--size", "4"} << 2
            << "trevalo: --dbus-service takes no size: the board's menu or Ctrl++ and Ctrl+- choose it";
    QTest::newRow("a size and a picture, with no display to play it on")
            << QStringList{"--size", "8", TREVALO_SAMPLES "/IMM1.JPG"} << 1
            << "trevalo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start the game "
               "from a desktop session";
    QTest::newRow("help and a picture") << QStringList{"--help", "x.png"} << 0
                                        << QStringLiteral("Usage: " TREVALO_EXECUTABLE " [options] [picture]");
}

void StartupTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, firstLine);
    // With no display at all: an answer to arguments never needs one.
    QTemporaryDir runtime;
    QProcess game;
    game.setProcessEnvironment(cleanEnvironment(runtime.path()));
    game.start(QStringLiteral(TREVALO_EXECUTABLE), arguments);
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), status);
    const QByteArray printed = status == 0 ? game.readAllStandardOutput() : game.readAllStandardError();
    QCOMPARE(QString::fromUtf8(printed).section('\n', 0, 0), firstLine);
    if (status == 2)
        QCOMPARE(QString::fromUtf8(printed).section('\n', 1, 1),
                 QStringLiteral("usage: trevalo [-h | --help] [-v | --version] [--size N] [PICTURE]"));
    // The help says what the game is and which pictures it plays.
    if (arguments.constFirst() == QLatin1String("--help"))
        QCOMPARE(QString::fromUtf8(printed).section('\n', 1, 4),
                 QStringLiteral("Trevalo, a picture puzzle: put a picture cut into 25 tiles back together.\n"
                                "Started without arguments, it opens its menu; the pictures are IMM1.JPG and\n"
                                "IMMB1.JPG in the folder that holds the game. Given a picture file of your own\n"
                                "(JPEG, PNG, GIF, HEIC, AVIF or WebP), it starts straight on a board cut from it."));
}

// An empty display or wayland stands for a variable that is not set, and each of the four
// combinations has its own wording to tell the user which of the two failed.
void StartupTest::noDisplayToOpen_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("line");
    QTest::newRow("no display at all") << QString() << QString()
                                       << "trevalo: no display to open a window on (neither DISPLAY nor "
                                          "WAYLAND_DISPLAY is set); start the game from a desktop session";
    QTest::newRow("an X server that does not answer")
            << kDeadDisplay << QString()
            << "trevalo: cannot open a window: the X server at DISPLAY=:987 does not answer, and WAYLAND_DISPLAY is "
               "not set; "
               "start the game from a desktop session, or set DISPLAY to a running X server";
    QTest::newRow("no X server and no compositor")
            << kDeadDisplay << "wayland-nobody"
            << "trevalo: cannot open a window: the X server at DISPLAY=:987 does not answer, and no Wayland compositor "
               "listens at WAYLAND_DISPLAY; start the game from a desktop session, or set DISPLAY to a running X "
               "server";
    QTest::newRow("a compositor that is not there")
            << QString() << "wayland-nobody"
            << "trevalo: this desktop has no X server, and no Wayland compositor listens at WAYLAND_DISPLAY; "
               "start the game from a desktop session";
}

void StartupTest::noDisplayToOpen()
{
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, line);
    QTemporaryDir runtime;
    // The runtime directory is new and empty, so no socket called wayland-nobody can exist in it.
    QProcessEnvironment environment = cleanEnvironment(runtime.path());
    // An empty value is left out rather than inserted, because a variable set to nothing is not
    // the same as one that is missing.
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    QProcess game;
    game.setProcessEnvironment(environment);
    // Started without arguments the game goes for its menu, so it has to look for a display.
    game.start(QStringLiteral(TREVALO_EXECUTABLE));
    QVERIFY(game.waitForFinished(10000));
    // Never an abort: one line, and status 1.
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    // The whole stream is compared, not just its first line as in arguments(), so a stray warning
    // from Qt or a platform plugin fails the test too.
    QCOMPARE(QString::fromUtf8(game.readAllStandardError()), line + '\n');
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
}

void StartupTest::deadXServerFallsBackToWayland()
{
    // A stale DISPLAY beside a running compositor: the game opens on Wayland and says nothing.
    QTemporaryDir runtime;
    // A runtime directory is meant to be open to its owner alone. Qt can warn about other
    // permissions, and the game's standard error has to stay empty below.
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Declared after runtime and before the game, so on any return the game goes first, then the
    // compositor, then the directory with its socket.
    const Weston weston(runtime.path(), QStringLiteral("wayland-trevalo"));
    QVERIFY2(weston.listening(), "weston did not start");
    // A session bus of its own, on which the game answers as the session's game.
    QProcess bus;
    // --nofork keeps the daemon as the very process that QProcess controls, and --print-address=1
    // writes its address to standard output, where it is read below.
    bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    QVERIFY(bus.waitForReadyRead(10000));
    // The address has to be known before the game's environment is built; trimmed() takes off the
    // newline, which would otherwise become part of it.
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    QProcessEnvironment environment = cleanEnvironment(runtime.path());
    environment.insert(QStringLiteral("DISPLAY"), kDeadDisplay);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-trevalo"));
    // On a bus of its own the game cannot meet a copy already running in the user's session, and
    // the call below cannot reach that copy.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(TREVALO_EXECUTABLE));
    QVERIFY(game.waitForStarted());
    // Three seconds are enough for a failed start to show as an exit or a message. The wait also
    // runs the event loop, through which QProcess learns of both.
    QTest::qWait(3000);
    QCOMPARE(game.state(), QProcess::Running);
    QCOMPARE(game.readAllStandardError(), QByteArray());
    // Its menu is up and it answers on the bus as the session's game.
    QProcess activate;
    // The "{}" is the method's one argument, an empty dictionary. gdbus waits for the reply and
    // exits with something other than 0 on an error, so status 0 means the call was answered.
    activate.start(QStringLiteral("gdbus"),
                   {"call", "--address", address, "--dest", "io.github.trevalo.Trevalo", "--object-path",
                    "/io/github/trevalo/Trevalo", "--method", "org.freedesktop.Application.Activate", "{}"});
    QVERIFY(activate.waitForFinished(10000));
    QCOMPARE(activate.exitCode(), 0);
    // The game is asked to leave while its bus and compositor are still there, so it does not lose
    // either of them while running.
    game.terminate();
    game.waitForFinished(3000);
    bus.terminate();
    bus.waitForFinished(3000);
}

// The test program itself gets an application object without a GUI: it needs an event loop for its
// waits and processes, but no display of its own.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
