// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board playing itself home, one move at a time, until the player does anything at all.
#pragma once

#include "solver.h"

#include <QObject>
#include <QTimer>

class QKeyEvent;

class SolvePlayer : public QObject
{
    Q_OBJECT

public:
    explicit SolvePlayer(QObject *parent = nullptr);

    // Plays plan's moves, one at each beat. Any key, click or drag in the game stops it: a key only
    // stops it, a click or a drag goes on to do what it always does. finishKey, pressed again,
    // plays the rest of the plan at once instead.
    void start(const Plan &plan, int finishKey);
    void stop();
    bool isPlaying() const { return m_beat.isActive(); }

signals:
    // Asks the board for the next move of the plan; atOnce while the rest is played in one go.
    void move(int tile, bool atOnce);
    // The plan's last move is made.
    void finished();
    // The player stopped it before the end.
    void interrupted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beat();
    void finishNow();
    void watchInput(bool watch);
    // Takes a key that stops or finishes the play; false for keys that pass.
    bool takeKey(QKeyEvent *key);

    QTimer m_beat;
    Plan m_plan;
    std::size_t m_next = 0;
    int m_finishKey = 0;
    int m_swallowedKey = 0; // the key that stopped the play, held back from its window
};
