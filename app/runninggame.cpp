// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "runninggame.h"

#include "buildinfo.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cctype>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A second start sends "show\n", or "open " and an absolute path ended by a zero byte (a file name
// may hold a line break); the game answers each with one line.
const char kShow[] = "show\n";
const char kShown[] = "shown\n";
const char kOpen[] = "open ";
const char kOpened[] = "opened\n";
const char kBusy[] = "busy\n";
const char kReading[] = "reading\n";
// A path the kernel takes is shorter than this; a request that is not done by then is none.
constexpr std::size_t kLongestRequest = sizeof kOpen + 4096;

// The socket lives in the user's own runtime folder, or else in the shared temporary folder under
// the user's id; either way its name says which display the game plays on.
QByteArray socketPath()
{
    QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        display = qgetenv("WAYLAND_DISPLAY");
    for (char &c : display)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
            c = '_';
    const QByteArray name = QByteArray(kTrevaloAppId) + '-' + display;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info = {};
    if (!runtime.isEmpty() && stat(runtime.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid())
        return runtime + '/' + name;
    return QFile::encodeName(QDir::tempPath()) + '/' + name + '-' + QByteArray::number(getuid());
}

// A socket at path that this user made: in a shared folder, another user's socket of that name is
// never spoken to or removed.
bool ownSocket(const QByteArray &path)
{
    struct stat info = {};
    return lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

bool addressFor(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// Waits up to timeoutMs for fd to be readable.
bool readable(int fd, int timeoutMs)
{
    pollfd watch{fd, POLLIN, 0};
    return poll(&watch, 1, timeoutMs) == 1;
}

// Sends a request to the game running on this display and gives its one-line answer, or nothing
// when no game answers.
QByteArray ask(const QByteArray &request)
{
    const QByteArray path = socketPath();
    sockaddr_un address;
    if (!ownSocket(path) || !addressFor(path, address))
        return {};
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    char reply[16] = {};
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
            && write(fd, request.constData(), std::size_t(request.size())) == ssize_t(request.size())
            && readable(fd, 2000) && read(fd, reply, sizeof reply - 1) > 0;
    close(fd);
    return answered ? QByteArray(reply) : QByteArray();
}

// Reads a request, which comes at once: one that is not whole within a moment is not one.
QByteArray readRequest(int fd)
{
    QByteArray request;
    char buffer[512];
    while (std::size_t(request.size()) < kLongestRequest && readable(fd, 500)) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        request.append(buffer, got);
        if (request == kShow || (request.startsWith(kOpen) && request.endsWith('\0')))
            return request;
    }
    return {};
}

} // namespace

bool RunningGame::askToShow() { return ask(kShow) == kShown; }

RunningGame::PictureAnswer RunningGame::askToOpen(const QByteArray &absolutePath)
{
    const QByteArray reply = ask(kOpen + absolutePath + '\0');
    if (reply == kOpened)
        return PictureAnswer::Opened;
    if (reply == kBusy)
        return PictureAnswer::Busy;
    if (reply == kReading)
        return PictureAnswer::Reading;
    return PictureAnswer::NoGame;
}

RunningGame::RunningGame()
    : m_path(socketPath())
{
    sockaddr_un address;
    if (!addressFor(m_path, address))
        return;
    // A socket of ours that nobody answered on is left from a game that was killed.
    if (ownSocket(m_path))
        unlink(m_path.constData());
    m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const mode_t mask = umask(0077); // only this user may speak to it
    const bool listening = m_socket >= 0
            && ::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
            && ::listen(m_socket, 4) == 0;
    umask(mask);
    if (!listening) {
        // Another start got there first, or the folder is not writable: this game plays on alone.
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &RunningGame::answer);
}

RunningGame::~RunningGame()
{
    if (m_socket < 0)
        return;
    m_notifier.reset();
    close(m_socket);
    unlink(m_path.constData());
}

void RunningGame::answer()
{
    const int fd = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray request = readRequest(fd);
    const char *reply = nullptr;
    if (request == kShow) {
        emit showRequested();
        reply = kShown;
    } else if (request.startsWith(kOpen) && m_pictureHandler) {
        const QByteArray path = request.mid(qsizetype(sizeof kOpen - 1)).chopped(1);
        // Only an absolute path names the same file here as in the start that sent it.
        const PictureAnswer answer =
                path.startsWith('/') && !path.contains('\0') ? m_pictureHandler(path) : PictureAnswer::Busy;
        reply = answer == PictureAnswer::Opened ? kOpened : answer == PictureAnswer::Reading ? kReading : kBusy;
    }
    if (reply) [[maybe_unused]]
        const ssize_t written = write(fd, reply, std::strlen(reply));
    close(fd);
}
