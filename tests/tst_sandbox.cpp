// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files read in a confined decoder process: the same pictures and refusals as a read in the
// game's own process, the calls the confinement forbids, and a process that never finishes.
#include "confinement.h"
#include "decoderchild.h"
#include "decoderprocess.h"
#include "encodedpictures.h"
#include "grid.h"
#include "heifwriter.h"
#include "hevclibrary.h"
#include "phonepictures.h"
#include "picturefile.h"
#include "words.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Each role travels as the first argument of a second start of this same test program: selfAs puts
// it there, main recognises it and hands over to misbehave, and childIn looks for it in the
// command lines under /proc.
const char kForbidden[] = "--forbidden";
const char kWaiting[] = "--confined-and-waiting";

// The test's own stand-ins for a decoder gone wrong: confined as the game's decoder is, then one
// forbidden call, or a read that never ends.
[[noreturn]] void misbehave(const char *role, const char *call)
{
    if (std::strcmp(call, kWithHevc) == 0)
        loadHevcLibrary();
    if (!confineDecoder())
        _exit(5);
    if (std::strcmp(role, kWaiting) == 0)
        for (;;)
            sched_yield();
    if (std::strcmp(call, "open") == 0)
        open("/etc/hostname", O_RDONLY);
    else if (std::strcmp(call, "socket") == 0)
        socket(AF_INET, SOCK_STREAM, 0);
    else if (std::strcmp(call, "execve") == 0)
        execl("/bin/true", "true", nullptr);
    else if (std::strcmp(call, "fork") == 0)
        fork();
    else if (std::strcmp(call, "write") == 0) [[maybe_unused]]
        const ssize_t written = write(0, "x", 1); // to the picture, not the result
    _exit(0);
}

// The name has no suffix, so a reader has just the content to go by. It is also fixed, so a second
// call with the same directory overwrites the first file. A failed open or a short write gives an
// empty path; otherwise the file is flushed and closed by the time the caller has the path.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("foto"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// Compares outcomes as the text a player would see, so a failed comparison prints two readable
// sentences.
QString reason(const PictureFile &file) { return Shown::pictureProblem(file.problem); }

// /proc/self/exe names the program of whichever process opens it, so a child forked from the test
// starts the test again. The default "none" matches no call in misbehave but keeps argc at 3, the
// least main accepts for a role.
DecoderCommand selfAs(const char *role, const char *call = "none") { return {"/proc/self/exe", {role, call}}; }

constexpr PictureRequest kSquare{PictureRequest::Kind::Square, QSize(200, 200), Grid::classic().leastPictureSide()};

// The pid of this process's child started in role, or 0.
pid_t childIn(const char *role)
{
    // Names in /proc that are not numbers, such as "meminfo", convert to 0 and are skipped below.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const pid_t pid = entry.toInt();
        if (pid <= 0)
            continue;
        // A process may end between the listing and these opens, so a failed open just moves on to
        // the next one.
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!status.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        // The newlines on both sides make the match exact: parent 123 does not match
        // "PPid:\t1234". The parent is the process, not the thread, so a child started from a
        // second thread is found too. A child that has exited but not been waited for has an empty
        // cmdline and is not found.
        if (status.readAll().contains(QByteArray("\nPPid:\t") + QByteArray::number(getpid()) + '\n')
            && command.readAll().contains(role))
            return pid;
    }
    return 0;
}

// This process's child started in role, once its filter is on (or after 2 s), and its
// /proc/<pid>/status then.
struct ChildStatus
{
    pid_t pid = 0;
    QString status;
};
ChildStatus confinedChildIn(const char *role)
{
    ChildStatus child;
    for (int tries = 0; tries < 200 && !child.status.contains(QLatin1String("Seccomp:\t2")); ++tries) {
        QTest::qWait(10);
        if (!child.pid)
            child.pid = childIn(role);
        QFile proc(QStringLiteral("/proc/%1/status").arg(child.pid));
        if (child.pid && proc.open(QIODevice::ReadOnly))
            child.status = QString::fromLatin1(proc.readAll());
    }
    return child;
}

} // namespace

class SandboxTest : public QObject
{
    Q_OBJECT

private slots:
    void sameAsInProcess_data();
    void sameAsInProcess();
    void smallestSideIsTheRequests();
    void forbiddenCallsEndTheDecoder_data();
    void forbiddenCallsEndTheDecoder();
    void confinedWhileItReads();
    void neverEndingReadIsEnded();
    void hevcLibraryLoadedBeforeConfinement_data();
    void hevcLibraryLoadedBeforeConfinement();
};

void SandboxTest::sameAsInProcess_data()
{
    QTest::addColumn<QByteArray>("content");
    const QImage card = testCard(QSize(320, 240));
    QTest::newRow("JPEG") << encoded(card, "JPEG");
    QTest::newRow("progressive JPEG") << encoded(card, "JPEG", true);
    QTest::newRow("PNG") << encoded(card, "PNG");
    QTest::newRow("GIF") << gif(card);
    QTest::newRow("WebP") << webpPicture(card);
    QTest::newRow("HEIC, turned") << heifPicture(card, HeifCodec::Hevc, 6);
    QTest::newRow("HEIC grid of 128-pixel tiles, turned") << phoneGridHeic(card, 128, 6);
    QTest::newRow("AVIF") << heifPicture(card, HeifCodec::Av1);
    QTest::newRow("HEIC in PQ light, tone-mapped") << heifPicture10Bits(card, HeifCodec::Hevc, HeifLight::Pq);
    QTest::newRow("a BMP, named by Qt") << encoded(card, "BMP");
    QTest::newRow("a TIFF, named by its first bytes") << QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\0');
    QTest::newRow("no picture") << QByteArray(5000, 'x');
    const QByteArray png = encoded(card, "PNG");
    QTest::newRow("a cut PNG") << png.left(png.size() / 2);
    QTest::newRow("too small") << encoded(testCard(QSize(20, 20)), "PNG");
    // The refusals the game's own check of a HEIF file's items words: the coded size read in the
    // decoder process, and passed back with the rest.
    QTest::newRow("HEIC coded larger than it declares")
            << heifOfItems({codedItem(codedPicture(testCard(QSize(640, 640)), HeifCodec::Hevc), QSize(64, 64))});
    QTest::newRow("HEIC of 2049 items") << heifOfItems(
            QList<HeifItem>(2049, codedItem(codedPicture(card, HeifCodec::Hevc))));
}

void SandboxTest::sameAsInProcess()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(writeFile(dir, content));
    const PictureFile here = loadSquarePicture(path, 200, kSquare.smallestSide);
    const PictureFile confined = readPictureConfined(gameDecoderCommand(), path, kSquare);
    QCOMPARE(reason(confined), reason(here));
    QCOMPARE(confined.size, here.size);
    QCOMPARE(confined.image, here.image);

    const PictureFile corner =
            readPictureConfined(gameDecoderCommand(), path, {PictureRequest::Kind::Corner, QSize(100, 80)});
    const PictureFile cornerHere = loadPictureFile(path, QSize(100, 80));
    QCOMPARE(reason(corner), reason(cornerHere));
    QCOMPARE(corner.image, cornerHere.image);
}

void SandboxTest::smallestSideIsTheRequests()
{
    // A 30-pixel picture makes six pixels a tile at 5 x 5, under five at 8 x 8: the decoder process
    // refuses it by the side it is asked for, and says which.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(writeFile(dir, encoded(testCard(QSize(30, 30)), "PNG")));
    for (const int columns : {5, 8}) {
        const Grid grid = *Grid::ofColumns(columns);
        const PictureRequest request{PictureRequest::Kind::Square, QSize(grid.sidePixels(), grid.sidePixels()),
                                     grid.leastPictureSide()};
        const PictureFile file = readPictureConfined(gameDecoderCommand(), path, request);
        QCOMPARE(reason(file),
                 columns == 5 ? QString()
                              : QStringLiteral("l'immagine è troppo piccola (30 x 30 pixel; ne "
                                               "servono almeno 40 per lato)"));
    }
}

// Each name here needs its branch in misbehave; one without a branch would end with status 0 and
// fail the test.
void SandboxTest::forbiddenCallsEndTheDecoder_data()
{
    QTest::addColumn<QByteArray>("call");
    for (const char *call : {"open", "socket", "execve", "fork", "write"})
        QTest::newRow(call) << QByteArray(call);
}

void SandboxTest::forbiddenCallsEndTheDecoder()
{
    QFETCH(QByteArray, call);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(writeFile(dir, encoded(testCard(QSize(64, 64)), "PNG")));
    const PictureFile file = readPictureConfined(selfAs(kForbidden, call.constData()), path, kSquare);
    QCOMPARE(file.problem.kind, PictureProblem::Kind::ReadUnsafely);
    // For this kind of problem, error holds the number of the signal that ended the process.
    // SIGSYS is the one a seccomp filter raises for a refused call, so a crash of another sort
    // does not pass.
    QCOMPARE(file.problem.error, SIGSYS);
    QCOMPARE(reason(file),
             QStringLiteral("il file non si è potuto leggere in sicurezza: il lettore ha tentato "
                            "un'operazione che non gli è permessa"));
    QVERIFY(file.image.isNull());
}

void SandboxTest::confinedWhileItReads()
{
    // Seen from here while it reads: the filter on, no new privileges, and the picture and the
    // result its only descriptors. Stopped, it is ended at once.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(writeFile(dir, encoded(testCard(QSize(64, 64)), "PNG")));
    std::atomic_bool stop{false};
    PictureFile file;
    std::thread reading([&] { file = readPictureConfined(selfAs(kWaiting), path, kSquare, &stop); });
    const auto [child, status] = confinedChildIn(kWaiting);
    QStringList descriptors =
            QDir(QStringLiteral("/proc/%1/fd").arg(child)).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    stop = true;
    reading.join();
    QVERIFY2(status.contains(QLatin1String("Seccomp:\t2")), qPrintable(status));
    QVERIFY(status.contains(QLatin1String("NoNewPrivs:\t1")));
    descriptors.sort();
    QVERIFY2(descriptors == QStringList({"0", "1"}), qPrintable(descriptors.join(' ')));
    QCOMPARE(file.problem.decoded.problem, DecodeProblem::Stopped);
    QTRY_COMPARE(childIn(kWaiting), 0);
}

void SandboxTest::neverEndingReadIsEnded()
{
    // A read that never ends is ended by the kernel when its processor time is spent, and refused.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(writeFile(dir, encoded(testCard(QSize(64, 64)), "PNG")));
    QElapsedTimer clock;
    clock.start();
    const PictureFile file = readPictureConfined(selfAs(kWaiting), path, kSquare);
    // The kernel charges processor time by its clock's ticks, so the limit may fall a tick before the
    // same time has passed by the wall clock.
    constexpr qint64 kTick = 20;
    QVERIFY2(clock.elapsed() >= kDecoderCpuSeconds * 1000 - kTick && clock.elapsed() < kDecoderWallMilliseconds + 2000,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(reason(file),
             QStringLiteral("il file non si è potuto leggere in sicurezza: la lettura ha passato i 5 "
                            "secondi concessi"));
    QCOMPARE(childIn(kWaiting), 0);
}

void SandboxTest::hevcLibraryLoadedBeforeConfinement_data()
{
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("asked for") << QByteArray(kWithHevc) << true;
    QTest::newRow("not asked for") << QByteArray(kWithoutHevc) << false;
}

void SandboxTest::hevcLibraryLoadedBeforeConfinement()
{
    // libavcodec is in the confined process's memory when it was asked for, and only then: loaded
    // once confined, it would be opened past the filter, or the process killed.
    QFETCH(QByteArray, asked);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(writeFile(dir, encoded(testCard(QSize(64, 64)), "PNG")));
    std::atomic_bool stop{false};
    PictureFile file;
    std::thread reading([&] { file = readPictureConfined(selfAs(kWaiting, asked.constData()), path, kSquare, &stop); });
    const auto [child, status] = confinedChildIn(kWaiting);
    QFile mapped(QStringLiteral("/proc/%1/maps").arg(child));
    const QByteArray maps = mapped.open(QIODevice::ReadOnly) ? mapped.readAll() : QByteArray();
    stop = true;
    reading.join();
    QVERIFY2(status.contains(QLatin1String("Seccomp:\t2")), qPrintable(status));
    QCOMPARE(maps.contains("/libavcodec.so."), loaded);
    QTRY_COMPARE(childIn(kWaiting), 0);
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && (std::strcmp(argv[1], kForbidden) == 0 || std::strcmp(argv[1], kWaiting) == 0))
        misbehave(argv[1], argv[2]);
    QGuiApplication app(argc, argv);
    SandboxTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sandbox.moc"
