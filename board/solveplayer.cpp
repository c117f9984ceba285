// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solveplayer.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
// Slow enough to watch each tile go, each move's own slide included.
constexpr int kBeatMilliseconds = 150;
} // namespace

SolvePlayer::SolvePlayer(QObject *parent)
    : QObject(parent)
{
    m_beat.setInterval(kBeatMilliseconds);
    connect(&m_beat, &QTimer::timeout, this, &SolvePlayer::beat);
}

void SolvePlayer::start(const Plan &plan)
{
    m_plan = plan;
    m_next = 0;
    m_beat.start();
    watchInput(true);
}

void SolvePlayer::stop()
{
    m_beat.stop();
    if (!m_swallowedKey)
        watchInput(false);
}

void SolvePlayer::beat()
{
    if (m_next < m_plan.size())
        emit move(m_plan[m_next++]);
    if (m_next >= m_plan.size()) {
        stop();
        emit finished();
    }
}

void SolvePlayer::watchInput(bool watch)
{
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SolvePlayer::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isPlaying() && key->isAutoRepeat()) {
            // Still held from before the play began: it neither stops the play nor acts.
            event->accept();
            return true;
        }
        if (isPlaying()) {
            // A key bound to a shortcut comes first as an override; taken here, the shortcut does
            // not fire and the key comes again as a press, held back below.
            m_swallowedKey = key->key();
            stop();
            emit interrupted();
        }
        if (key->key() != m_swallowedKey)
            return false;
        if (event->type() == QEvent::KeyPress) {
            m_swallowedKey = 0;
            watchInput(false);
        }
        event->accept();
        return true;
    }
    case QEvent::KeyRelease:
        // A press that never came (another window took the key) is held back no longer.
        if (static_cast<QKeyEvent *>(event)->key() == m_swallowedKey && !isPlaying()) {
            m_swallowedKey = 0;
            watchInput(false);
        }
        return false;
    case QEvent::MouseButtonPress:
        if (isPlaying()) {
            stop();
            emit interrupted();
        }
        return false;
    default: return false;
    }
}
