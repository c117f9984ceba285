// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "solveplayer.h"

#include "modifierkeys.h"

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

void SolvePlayer::start(const Plan &plan, int finishKey)
{
    m_plan = plan;
    m_finishKey = finishKey;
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
        emit move(m_plan[m_next++], false);
    if (m_next >= m_plan.size()) {
        stop();
        emit finished();
    }
}

void SolvePlayer::finishNow()
{
    while (m_next < m_plan.size())
        emit move(m_plan[m_next++], true);
    stop();
    emit finished();
}

void SolvePlayer::watchInput(bool watch)
{
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SolvePlayer::takeKey(QKeyEvent *key)
{
    // Ctrl alone neither stops the play nor is held back, so that Ctrl+Z itself is the key that stops it.
    if (isModifierKey(key->key()))
        return false;
    if (isPlaying() && key->isAutoRepeat())
        return true; // still held from before the play began: it neither stops the play nor acts
    if (isPlaying()) {
        // A key bound to a shortcut comes first as an override; taken here, the shortcut does not
        // fire and the key comes again as a press, held back below. Every key, the undo and redo
        // keys too, only stops the play: nothing else happens until the next key.
        m_swallowedKey = key->key();
        if (key->key() == m_finishKey && key->modifiers() == Qt::NoModifier) {
            finishNow();
        } else {
            stop();
            emit interrupted();
        }
    }
    if (key->key() != m_swallowedKey)
        return false;
    if (key->type() == QEvent::KeyPress) {
        m_swallowedKey = 0;
        watchInput(false);
    }
    return true;
}

bool SolvePlayer::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!takeKey(key))
            return false;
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
