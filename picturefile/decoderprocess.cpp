// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoderprocess.h"

#include "buildinfo.h"
#include "decoderchild.h"
#include "pictureformats.h"

#include <QElapsedTimer>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs picture decoding in a second process, so that a hostile file can crash or subvert only that
// process. The parent opens the file, starts its command with the file on descriptor 0 and a pipe
// on descriptor 1, gathers the answer under a time and size limit, waits for the exit status and
// only then parses the bytes. The child recognises its role from its arguments, confines itself,
// decodes, and writes a fixed header, the format name, the unknown bytes and the pixels, in that
// order. Writer and parser must agree on that layout, and the parser believes nothing the header
// says before checking it.
extern char **environ;

namespace {

// Whether the file may hold HEVC pictures: its first bytes are a HEIC file's, as the game's table of
// formats tells them (the ftyp box's brands). Those bytes compared, nothing of the file decoded here.
bool mayHoldHevc(int file)
{
    QByteArray start(longestSignature(), '\0');
    const ssize_t got = pread(file, start.data(), std::size_t(start.size()), 0);
    const PictureFormat *format = got > 0 ? formatOf(start.left(got)) : nullptr;
    return format && format->name == QLatin1String("HEIC");
}

// The process and the pipe it answers on, ended and closed however the read ends.
class DecoderProcess
{
public:
    ~DecoderProcess()
    {
        // Reached with a live process when reading stopped early. The wait after the kill leaves
        // no zombie; end() sets m_pid to 0, so a process already reaped is not signalled again.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_result >= 0)
            close(m_result);
    }

    // Starts command on file with the request's words; false when it could not be started.
    bool start(const DecoderCommand &command, int file, const PictureRequest &request)
    {
        int pipe[2];
        if (pipe2(pipe, O_CLOEXEC) != 0)
            return false;
        m_result = pipe[0];
        QList<QByteArray> words{command.program};
        words << command.arguments
              << (request.kind == PictureRequest::Kind::Square ? QByteArrayLiteral("square")
                                                               : QByteArrayLiteral("corner"))
              << QByteArray::number(request.size.width()) << QByteArray::number(request.size.height())
              << QByteArray::number(request.smallestSide) << (mayHoldHevc(file) ? kWithHevc : kWithoutHevc);
        std::vector<char *> argv;
        for (QByteArray &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The file as standard input and the pipe as standard output; dup2 leaves them open across exec.
        posix_spawn_file_actions_adddup2(&actions, file, 0);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        // The game's environment, and one malloc heap for every thread: each further arena reserves
        // 64 MiB of address space, which a dozen decoding threads would spend past the limit, and
        // shrinking one reads /proc. The C library takes the setting as the process starts.
        std::vector<char *> environment;
        for (char **variable = environ; *variable; ++variable)
            if (std::strncmp(*variable, "GLIBC_TUNABLES=", 15) != 0)
                environment.push_back(*variable);
        static char oneHeap[] = "GLIBC_TUNABLES=glibc.malloc.arena_max=1";
        environment.push_back(oneHeap);
        environment.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, command.program.constData(), &actions, &attributes, argv.data(),
                                        environment.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        close(pipe[1]);
        if (spawned != 0)
            m_pid = 0;
        return spawned == 0;
    }

    // Reads what the process writes until it closes its end, at most limit bytes: false when it
    // writes more, the time runs out or stop is set.
    enum class Read { Whole, TooMuch, TimeUp, Stopped };
    Read readAll(QByteArray &into, qsizetype limit, const QElapsedTimer &clock, const std::atomic_bool *stop)
    {
        char buffer[1 << 16];
        for (;;) {
            if (stop && *stop)
                return Read::Stopped;
            const qint64 left = kDecoderWallMilliseconds - clock.elapsed();
            if (left <= 0)
                return Read::TimeUp;
            // The wait is the time left but at most 50 ms. A timeout and an interrupted poll both
            // go round again, to check stop and the clock anew.
            pollfd ready{m_result, POLLIN, 0};
            // A short wait, so that a stop is seen at once.
            if (poll(&ready, 1, int(std::min<qint64>(left, 50))) <= 0)
                continue;
            const ssize_t got = read(m_result, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // The end of the stream says only that the writer is finished, not that the answer is
            // complete: fromResult compares the length.
            if (got <= 0)
                return Read::Whole;
            // Checked before appending, so the buffer never grows past the limit; exactly the
            // limit is still accepted.
            if (into.size() + got > limit)
                return Read::TooMuch;
            into.append(buffer, got);
        }
    }

    // How the process ended: its exit status, or the signal that ended it (negative); waits up to
    // the time left, then kills it.
    int end(const QElapsedTimer &clock)
    {
        int status = 0;
        // Closing the pipe comes a little before exiting, so the process may still be running
        // here: it is asked every millisecond, on the same clock the reading used.
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (clock.elapsed() >= kDecoderWallMilliseconds) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                m_pid = 0;
                return -SIGKILL;
            }
            usleep(1000);
        }
        m_pid = 0;
        // An exit with 4 gives 4, and a death by SIGSEGV gives -SIGSEGV, so the sign alone tells
        // the two apart.
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

private:
    pid_t m_pid = 0;
    int m_result = -1;
};

// The number is the signal that ended the process, 0 when the time ran out, or -1 for any other
// failure, such as a malformed answer.
PictureFile unsafely(int signal) { return {.problem = {PictureProblem::Kind::ReadUnsafely, signal}}; }

// The picture the process wrote, checked as anything from outside is: a compromised decoder may
// write anything.
PictureFile fromResult(const QByteArray &result, const PictureRequest &request)
{
    DecoderResultHeader header{};
    if (result.size() < qsizetype(sizeof header))
        return unsafely(-1);
    std::memcpy(&header, result.constData(), sizeof header);
    const qsizetype formatBytes = qsizetype(header.formatChars) * qsizetype(sizeof(QChar));
    const qsizetype pixelBytes = qsizetype(header.pixelsWidth) * header.pixelsHeight * qsizetype(sizeof(QRgb));
    const QSize wanted = request.size;
    const bool decoded = header.problem == int(DecodeProblem::None);
    if (header.magic != kDecoderResultMagic || header.formatChars < 0 || header.formatChars > kMostFormatChars
        || header.unknownBytes < 0 || header.unknownBytes > kUnknownStartBytes || header.pixelsWidth < 0
        || header.pixelsHeight < 0 || header.pixelsWidth > wanted.width() || header.pixelsHeight > wanted.height()
        || header.alpha < 0 || header.alpha > int(Pixels::Alpha::Premultiplied) || decoded != (pixelBytes > 0)
        || header.problem < 0 || header.problem > int(DecodeProblem::Stopped) || header.detail < 0
        || header.detail > int(DecodeDetail::Last)
        || result.size() != qsizetype(sizeof header) + formatBytes + header.unknownBytes + pixelBytes)
        return unsafely(-1);
    const char *at = result.constData() + sizeof header;
    DecodedPixels read;
    DecodedPicture &picture = read.picture;
    picture.problem = DecodeProblem(header.problem);
    picture.detail = DecodeDetail(header.detail);
    picture.number = header.number;
    picture.orientation = header.orientation;
    picture.size = QSize(header.decodedWidth, header.decodedHeight);
    picture.format = QString(reinterpret_cast<const QChar *>(at), header.formatChars);
    at += formatBytes;
    if (header.unknownBytes > 0)
        return {.problem = nameUnknownPicture(QByteArray(at, header.unknownBytes))};
    if (pixelBytes > 0) {
        read.pixels = Pixels(QSize(header.pixelsWidth, header.pixelsHeight), Pixels::Alpha(header.alpha));
        std::memcpy(read.pixels.data.data(), at, std::size_t(pixelBytes));
    }
    return finishedRead(std::move(read), request);
}

} // namespace

DecoderCommand gameDecoderCommand()
{
    // The game's own folder, where the decoder program lies beside it, built or installed.
    char self[PATH_MAX + 1] = {};
    const ssize_t length = readlink("/proc/self/exe", self, PATH_MAX);
    QByteArray folder = length > 0 ? QByteArray(self, length) : QByteArray();
    folder.truncate(folder.lastIndexOf('/') + 1);
    return {folder + kDecoderProgram, {QByteArray(kDecoderRole)}};
}

PictureFile readPictureConfined(const DecoderCommand &command, const QByteArray &path, const PictureRequest &request,
                                const std::atomic_bool *stop)
{
    int file = -1;
    if (const PictureProblem problem = openPictureFile(path, file))
        return {.problem = problem};
    QElapsedTimer clock;
    clock.start();
    DecoderProcess process;
    const bool started = process.start(command, file, request);
    close(file);
    if (!started)
        return unsafely(-1);
    QByteArray result;
    const qsizetype limit = qsizetype(sizeof(DecoderResultHeader)) + kMostFormatChars * 2 + kUnknownStartBytes
            + qsizetype(request.size.width()) * request.size.height() * 4;
    switch (process.readAll(result, limit, clock, stop)) {
    case DecoderProcess::Read::Whole: break;
    case DecoderProcess::Read::Stopped:
        return {.problem = {PictureProblem::Kind::Decode, 0, failedDecode(DecodeProblem::Stopped)}};
    case DecoderProcess::Read::TimeUp: return unsafely(0);
    case DecoderProcess::Read::TooMuch: return unsafely(-1);
    }
    const int ended = process.end(clock);
    if (ended < 0)
        return unsafely(-ended);
    if (ended != 0)
        return unsafely(-1);
    return fromResult(result, request);
}
