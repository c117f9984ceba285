// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One game at a time on a display: a second start asks the running game to come to the front, or to
// open the picture it was given, and ends.
#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// The running game's side: a socket of the user's own, named after the display, that answers a
// second start.
class RunningGame : public QObject
{
    Q_OBJECT

public:
    RunningGame();
    ~RunningGame() override;

    // Whether a game running on this display answered, and will come to the front. Asked before
    // the application starts, so that a second start opens nothing.
    static bool askToShow();

    // What a game running on this display answered a picture: none runs here, it opens the picture
    // (its menu was waiting), it is playing a board already, which comes to the front, or it is
    // reading another picture, whose board is on its way.
    enum class PictureAnswer { NoGame, Opened, Busy, Reading };
    static PictureAnswer askToOpen(const QByteArray &absolutePath);

    // Called for a picture a second start hands over: what the game makes of it (never NoGame).
    void setPictureHandler(std::function<PictureAnswer(const QByteArray &path)> handler)
    {
        m_pictureHandler = std::move(handler);
    }

signals:
    // A second start asked for the game's windows.
    void showRequested();

private:
    void answer();

    QByteArray m_path;
    std::function<PictureAnswer(const QByteArray &path)> m_pictureHandler;
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
