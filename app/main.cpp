// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Trevalo starts at its menu, or on a board cut from a picture it is given: one game at a time, on
// the display the desktop offers.
#include "buildinfo.h"
#include "chosensize.h"
#include "commandline.h"
#include "executablefolder.h"
#include "form5.h"
#include "picturefile.h"
#include "picturefilereport.h"
#include "pictureload.h"
#include "platformchoice.h"
#include "qtitalian.h"
#include "runninggame.h"
#include "words.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// The bus sends its request as soon as the game it started owns the id; this is its own patience.
constexpr int kBusRequestWaitMs = 25000;

// The same file as seen from anywhere, for a game that runs in another folder.
QByteArray absolutePath(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    char *folder = getcwd(nullptr, 0);
    const QByteArray absolute = folder ? QByteArray(folder) + '/' + path : path;
    std::free(folder);
    return absolute;
}

void say(const QString &line) { std::fprintf(stderr, "trevalo: %s\n", qUtf8Printable(line)); }

// A start when a game runs already: that game takes the picture, or comes to the front. Gives the exit
// status when this start ends here; nothing when no game answered, and this one plays.
std::optional<int> handOver(const QByteArray &picture, std::optional<Grid> size)
{
    if (picture.isEmpty())
        return RunningGame::askToShow() ? std::optional(0) : std::nullopt;
    switch (RunningGame::askToOpen(absolutePath(picture), size)) {
    case RunningGame::PictureAnswer::Opened: return 0;
    case RunningGame::PictureAnswer::Busy: say(Terminal::kGameInProgress); return 1;
    case RunningGame::PictureAnswer::Reading: say(Terminal::kReadingAnotherPicture); return 1;
    case RunningGame::PictureAnswer::NoGame: break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    const StartRequest request = readArguments(argc, argv);
    if (request.exitStatus)
        return *request.exitStatus;
    // A file that is not there, or not a file, cannot be handed over: this start says so itself, at
    // once on standard error and, once there is a display, in a message box.
    const PictureProblem problem = request.picture.isEmpty() ? PictureProblem{} : checkPictureFile(request.picture);
    if (problem)
        say(Shown::pictureError(shownPath(request.picture), Shown::pictureProblem(problem)));
    if (!choosePlatform())
        return 1;

    // At 125 % or 150 % the game grows by exactly the desktop's factor, as the rest of the desktop
    // does; the tiles are drawn so that they still meet without a seam.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    std::optional<PlatformStartGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    speakItalian(app);
    QApplication::setApplicationName(Shown::kProgramTitle);
    QApplication::setApplicationVersion(QString::fromLatin1(kTrevaloVersion));
    // Lets the desktop match the windows to the launcher and its icon (the Wayland app id too).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kTrevaloAppId));
    // The classic bevelled look, which paints a button in its own colour: pure red stays red.
    QApplication::setStyle(QStringLiteral("Windows"));

    // In a message box too, as any bad file is: started from a file manager, nobody reads standard error.
    if (problem) {
        showBadPictureFile(request.picture, problem);
        return 1;
    }

    // The session's game, unless one runs already: that one answers this start.
    RunningGame running;
    if (!running.claim()) {
        if (request.busActivated)
            return 0; // the bus started this game for a request that another has taken
        if (const std::optional<int> status = handOver(request.picture, request.size))
            return *status;
        // No answer: that game ended meanwhile, and this one takes its place, or it hangs, and this
        // one plays on its own.
        running.claim();
    }
    // A size given is the player's choice for their pictures from now on, this one and the next.
    if (request.size)
        rememberGrid(*request.size);
    Form5 menu(executableFolder());
    // Started by the bus, the game shows nothing until the desktop says what: the menu, or a picture.
    // The bus's request comes at once; a start that none follows ends.
    bool waitingForBus = request.busActivated;
    if (waitingForBus)
        QTimer::singleShot(kBusRequestWaitMs, &app, [&waitingForBus] {
            if (waitingForBus)
                QApplication::quit();
        });
    QObject::connect(&running, &RunningGame::showRequested, &menu, [&menu, &waitingForBus] {
        if (std::exchange(waitingForBus, false))
            menu.show();
        else
            menu.bringToFront();
    });
    running.setPictureHandler([&menu, &waitingForBus](const QByteArray &path, std::optional<Grid> size) {
        waitingForBus = false;
        switch (menu.takePicture(path, size)) {
        case Form5::HandOver::Opened: return RunningGame::PictureAnswer::Opened;
        case Form5::HandOver::BoardInPlay: return RunningGame::PictureAnswer::Busy;
        case Form5::HandOver::Reading: break;
        }
        return RunningGame::PictureAnswer::Reading;
    });
    if (!request.picture.isEmpty())
        menu.openPicture(request.picture, Form5::WhenRefused::EndGame);
    else if (!request.busActivated)
        menu.show();
    const int status = app.exec();
    // A read still running ends its decoder process at once, and with it the read.
    PictureRead::stopAll();
    return status;
}
