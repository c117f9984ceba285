// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One game at a time on a display: a second start asks the running game to come to the front, and ends.
#pragma once

#include <QByteArray>
#include <QObject>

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

signals:
    // A second start asked for the game's windows.
    void showRequested();

private:
    void answer();

    QByteArray m_path;
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
