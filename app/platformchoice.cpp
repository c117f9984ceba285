// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformchoice.h"

#include "words.h"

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
Terminal::WaylandLack waylandLack()
{
    using Terminal::WaylandLack;
    if (!envSet("WAYLAND_DISPLAY"))
        return WaylandLack::NotSet;
    if (!platformPluginInstalled(QStringLiteral("wayland")))
        return WaylandLack::NotInstalled;
    if (!waylandSocketExists())
        return WaylandLack::NoCompositor;
    return WaylandLack::None;
}

void say(const QString &line) { std::fprintf(stderr, "trevalo: %s\n", qUtf8Printable(line)); }

QtMessageHandler previousHandler = nullptr;

// While the platform starts, Qt's own complaints about it are left out (a dead X server is no news
// when Wayland takes over), and its abort becomes one line and status 1.
void startHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        if (envSet("DISPLAY"))
            say(Terminal::xServerSilent(QString::fromLocal8Bit(qgetenv("DISPLAY")), waylandLack()));
        else
            say(Terminal::waylandFailed(QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"))));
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
    const Terminal::WaylandLack wayland = waylandLack();
    if (wayland == Terminal::WaylandLack::None) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    }
    say(Terminal::noDisplay(wayland));
    return false;
}

PlatformStartGuard::PlatformStartGuard() { previousHandler = qInstallMessageHandler(startHandler); }

PlatformStartGuard::~PlatformStartGuard() { qInstallMessageHandler(previousHandler); }
