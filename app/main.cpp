// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Trevalo starts at its menu.
#include "buildinfo.h"
#include "executablefolder.h"
#include "form5.h"
#include "look.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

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
    struct stat info{};
    return stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool platformPluginInstalled(const QString &name)
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libq%1*").arg(name)}, QDir::Files).isEmpty();
}

// Chooses the windowing platform, or says why there is none: Qt itself would abort.
bool choosePlatform()
{
    if (envSet("QT_QPA_PLATFORM"))
        return true;
    // Wayland lets no program place its own windows, and the game's four windows stand at fixed
    // places beside each other; XWayland keeps that layout, so X comes first where there is one.
    if (envSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (!envSet("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "trevalo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return false;
    }
    if (!platformPluginInstalled(QStringLiteral("wayland"))) {
        std::fprintf(stderr, "trevalo: this desktop has no X server, and Qt's Wayland support is not installed "
                             "(Debian package qt6-wayland)\n");
        return false;
    }
    if (!waylandSocketExists()) {
        std::fprintf(stderr, "trevalo: no Wayland compositor listens at WAYLAND_DISPLAY=%s\n", qgetenv("WAYLAND_DISPLAY").constData());
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!choosePlatform())
        return 1;

    // At 125 % or 150 % the game grows by exactly the desktop's factor, as the rest of the desktop
    // does; the tiles are drawn so that they still meet without a seam.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(Look::kProgramTitle);
    QApplication::setApplicationVersion(QString::fromLatin1(kTrevaloVersion));
    // Lets the desktop match the windows to the launcher and its icon (the Wayland app id too).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kTrevaloAppId));
    // The classic bevelled look, which paints a button in its own colour: pure red stays red.
    QApplication::setStyle(QStringLiteral("Windows"));

    Form5 menu(executableFolder());
    menu.show();
    return app.exec();
}
