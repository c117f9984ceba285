// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoderprocess.h"

#include "confinement.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const char kDecoderRole[] = "--decode-picture";

// What the decoder process writes before the pixels: every fact of the PictureFile, in numbers.
struct ResultHeader
{
    std::uint32_t magic;
    std::int32_t kind, error, problem, detail;
    std::int64_t number;
    std::int32_t orientation;
    std::int32_t decodedWidth, decodedHeight, width, height;
    std::int32_t imageWidth, imageHeight, imageFormat;
    std::int32_t formatChars;  // the UTF-16 units of the decoded format's name, then that name
    std::int32_t unknownBytes; // a file no decoder knows: its first bytes, then those bytes
};
constexpr std::uint32_t kMagic = 0x54525631; // "TRV1"
constexpr int kMostFormatChars = 256;

bool writeAll(int fd, const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

bool isFourBytesAPixel(int format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
            || format == QImage::Format_ARGB32_Premultiplied;
}

int decodeHere(const PictureRequest &request)
{
    QByteArray unknownStart;
    const PictureFile file = readPicture(0, request, nullptr, &unknownStart);
    const DecodedPicture &decoded = file.problem.decoded;
    const QImage &image = file.image;
    if (!image.isNull() && !isFourBytesAPixel(image.format()))
        return 3;
    const ResultHeader header{kMagic,
                              int(file.problem.kind),
                              file.problem.error,
                              int(decoded.problem),
                              int(decoded.detail),
                              decoded.number,
                              decoded.orientation,
                              decoded.size.width(),
                              decoded.size.height(),
                              file.size.width(),
                              file.size.height(),
                              image.width(),
                              image.height(),
                              image.isNull() ? 0 : int(image.format()),
                              int(std::min<qsizetype>(decoded.format.size(), kMostFormatChars)),
                              int(unknownStart.size())};
    if (!writeAll(1, &header, sizeof header)
        || !writeAll(1, decoded.format.constData(), std::size_t(header.formatChars) * sizeof(QChar))
        || !writeAll(1, unknownStart.constData(), std::size_t(unknownStart.size())))
        return 4;
    for (int y = 0; y < image.height(); ++y)
        if (!writeAll(1, image.constScanLine(y), std::size_t(image.width()) * 4))
            return 4;
    return 0;
}

// The process and the pipe it answers on, ended and closed however the read ends.
class DecoderProcess
{
public:
    ~DecoderProcess()
    {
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
              << QByteArray::number(request.size.width()) << QByteArray::number(request.size.height());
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
            pollfd ready{m_result, POLLIN, 0};
            // A short wait, so that a stop is seen at once.
            if (poll(&ready, 1, int(std::min<qint64>(left, 50))) <= 0)
                continue;
            const ssize_t got = read(m_result, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return Read::Whole;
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
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

private:
    pid_t m_pid = 0;
    int m_result = -1;
};

PictureFile unsafely(int signal) { return {.problem = {PictureProblem::Kind::ReadUnsafely, signal}}; }

// The picture the process wrote, checked as anything from outside is: a compromised decoder may
// write anything.
PictureFile fromResult(const QByteArray &result, const PictureRequest &request)
{
    ResultHeader header{};
    if (result.size() < qsizetype(sizeof header))
        return unsafely(-1);
    std::memcpy(&header, result.constData(), sizeof header);
    const qsizetype formatBytes = qsizetype(header.formatChars) * qsizetype(sizeof(QChar));
    const qsizetype pixels = qsizetype(header.imageWidth) * header.imageHeight * 4;
    const QSize wanted = request.size;
    if (header.magic != kMagic || header.formatChars < 0 || header.formatChars > kMostFormatChars
        || header.unknownBytes < 0 || header.unknownBytes > kUnknownStartBytes || header.imageWidth < 0
        || header.imageHeight < 0 || header.imageWidth > wanted.width() || header.imageHeight > wanted.height()
        || (pixels > 0 && !isFourBytesAPixel(header.imageFormat)) || header.kind < 0
        || header.kind > int(PictureProblem::Kind::ReadUnsafely) || header.problem < 0
        || header.problem > int(DecodeProblem::Stopped) || header.detail < 0 || header.detail > int(DecodeDetail::Last)
        || result.size() != qsizetype(sizeof header) + formatBytes + header.unknownBytes + pixels)
        return unsafely(-1);
    const char *at = result.constData() + sizeof header;
    PictureFile file;
    file.problem.kind = PictureProblem::Kind(header.kind);
    file.problem.error = header.error;
    DecodedPicture &decoded = file.problem.decoded;
    decoded.problem = DecodeProblem(header.problem);
    decoded.detail = DecodeDetail(header.detail);
    decoded.number = header.number;
    decoded.orientation = header.orientation;
    decoded.size = QSize(header.decodedWidth, header.decodedHeight);
    decoded.format = QString(reinterpret_cast<const QChar *>(at), header.formatChars);
    at += formatBytes;
    if (header.unknownBytes > 0)
        return {.problem = nameUnknownPicture(QByteArray(at, header.unknownBytes))};
    file.size = QSize(header.width, header.height);
    if (pixels > 0) {
        file.image = QImage(header.imageWidth, header.imageHeight, QImage::Format(header.imageFormat));
        for (int y = 0; y < header.imageHeight; ++y, at += header.imageWidth * 4)
            std::memcpy(file.image.scanLine(y), at, std::size_t(header.imageWidth) * 4);
    }
    return file;
}

} // namespace

DecoderCommand ownDecoderCommand() { return {QByteArrayLiteral("/proc/self/exe"), {QByteArray(kDecoderRole)}}; }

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
    const qsizetype limit = qsizetype(sizeof(ResultHeader)) + kMostFormatChars * 2 + kUnknownStartBytes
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

std::optional<int> runAsPictureDecoder(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], kDecoderRole) != 0)
        return std::nullopt;
    if (argc != 5)
        return 2;
    const PictureRequest request{std::strcmp(argv[2], "square") == 0 ? PictureRequest::Kind::Square
                                                                     : PictureRequest::Kind::Corner,
                                 QSize(std::atoi(argv[3]), std::atoi(argv[4]))};
    if (request.size.isEmpty() || !confineDecoder())
        return 3;
    return decodeHere(request);
}
