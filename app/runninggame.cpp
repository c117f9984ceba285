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

const char kShow[] = "show\n";
const char kShown[] = "shown\n";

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

} // namespace

bool RunningGame::askToShow()
{
    const QByteArray path = socketPath();
    sockaddr_un address;
    if (!ownSocket(path) || !addressFor(path, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    char reply[sizeof kShown] = {};
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
            && write(fd, kShow, sizeof kShow - 1) == ssize_t(sizeof kShow - 1) && readable(fd, 2000)
            && read(fd, reply, sizeof reply - 1) > 0 && std::strcmp(reply, kShown) == 0;
    close(fd);
    return answered;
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
    // The second start writes its request at once; one that says nothing within a moment is not one.
    char request[sizeof kShow] = {};
    if (readable(fd, 500) && read(fd, request, sizeof request - 1) > 0 && std::strcmp(request, kShow) == 0) {
        emit showRequested();
        [[maybe_unused]] const ssize_t written = write(fd, kShown, sizeof kShown - 1);
    }
    close(fd);
}
