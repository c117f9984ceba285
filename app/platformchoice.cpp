// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformchoice.h"

#include <QDir>
#include <QLibraryInfo>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool envSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Where the Wayland compositor listens: WAYLAND_DISPLAY, a path or a name in XDG_RUNTIME_DIR.
bool waylandSocketExists()
{
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    const QByteArray path = display.startsWith('/') ? display : qgetenv("XDG_RUNTIME_DIR") + '/' + display;
    struct stat info = {};
    return stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool platformPluginInstalled(const QString &name)
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libq%1*").arg(name)}, QDir::Files).isEmpty();
}

// Why Wayland cannot serve, or nothing when it can.
const char *waylandUnavailable()
{
    if (!envSet("WAYLAND_DISPLAY"))
        return "WAYLAND_DISPLAY is not set";
    if (!platformPluginInstalled(QStringLiteral("wayland")))
        return "Qt's Wayland support is not installed (Debian package qt6-wayland)";
    if (!waylandSocketExists())
        return "no Wayland compositor listens at WAYLAND_DISPLAY";
    return nullptr;
}

QtMessageHandler previousHandler = nullptr;

// While the platform starts, Qt's own complaints about it are left out (a dead X server is no news
// when Wayland takes over), and its abort becomes one line and status 1.
void startHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const char *wayland = waylandUnavailable();
        if (envSet("DISPLAY"))
            std::fprintf(stderr,
                         "trevalo: cannot open a window: the X server at DISPLAY=%s does not answer%s%s; "
                         "start the game from a desktop session, or set DISPLAY to a running X server\n",
                         qgetenv("DISPLAY").constData(), wayland ? ", and " : "", wayland ? wayland : "");
        else
            std::fprintf(stderr,
                         "trevalo: cannot open a window on the Wayland compositor at WAYLAND_DISPLAY=%s; "
                         "start the game from a desktop session\n",
                         qgetenv("WAYLAND_DISPLAY").constData());
        std::fflush(stderr);
        _exit(1);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

bool choosePlatform()
{
    if (envSet("QT_QPA_PLATFORM"))
        return true;
    // Wayland lets no program place its own windows, and the game's four windows stand at fixed
    // places beside each other; X (XWayland too) keeps that layout, so X comes first, and Wayland
    // takes over when the X server named does not answer. Qt tries the list in order, so beside an
    // X server only the compositor's socket is looked at; should both fail, the start guard says why.
    if (envSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", envSet("WAYLAND_DISPLAY") && waylandSocketExists() ? "xcb;wayland" : "xcb");
        return true;
    }
    const char *wayland = waylandUnavailable();
    if (!wayland) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    }
    if (!envSet("WAYLAND_DISPLAY"))
        std::fprintf(stderr,
                     "trevalo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "start the game from a desktop session\n");
    else
        std::fprintf(stderr, "trevalo: this desktop has no X server, and %s; %s\n", wayland,
                     platformPluginInstalled(QStringLiteral("wayland"))
                             ? "start the game from a desktop session"
                             : "install it, or start the game on an X desktop");
    return false;
}

PlatformStartGuard::PlatformStartGuard() { previousHandler = qInstallMessageHandler(startHandler); }

PlatformStartGuard::~PlatformStartGuard() { qInstallMessageHandler(previousHandler); }
