// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Trevalo starts at its menu: one game at a time, on the display the desktop offers.
#include "buildinfo.h"
#include "commandline.h"
#include "executablefolder.h"
#include "form5.h"
#include "look.h"
#include "platformchoice.h"
#include "runninggame.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    // An ordinary start reads no argument; any given is answered without a window.
    if (argc > 1)
        return answerArguments(argc, argv);
    if (RunningGame::askToShow())
        return 0;
    if (!choosePlatform())
        return 1;

    // At 125 % or 150 % the game grows by exactly the desktop's factor, as the rest of the desktop
    // does; the tiles are drawn so that they still meet without a seam.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    std::optional<PlatformStartGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    QApplication::setApplicationName(Look::kProgramTitle);
    QApplication::setApplicationVersion(QString::fromLatin1(kTrevaloVersion));
    // Lets the desktop match the windows to the launcher and its icon (the Wayland app id too).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kTrevaloAppId));
    // The classic bevelled look, which paints a button in its own colour: pure red stays red.
    QApplication::setStyle(QStringLiteral("Windows"));

    RunningGame running;
    Form5 menu(executableFolder());
    QObject::connect(&running, &RunningGame::showRequested, &menu, &Form5::bringToFront);
    menu.show();
    return app.exec();
}
