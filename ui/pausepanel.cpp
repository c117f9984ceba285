// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pausepanel.h"

#include "accessibleroles.h"
#include "fonts.h"
#include "look.h"
#include "modifierkeys.h"
#include "words.h"

#include <QKeyEvent>

PausePanel::PausePanel(QWidget *window)
    : QLabel(window)
{
    setAccessibleRole(this, QAccessible::StaticText);
    setObjectName(QStringLiteral("PausePanel"));
    setText(Shown::kPaused + QStringLiteral("\n\n") + Shown::kResumeHow);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFont(Look::pauseFont());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Look::kPausePanel);
    palette.setColor(QPalette::WindowText, Look::kPauseText);
    setPalette(palette);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(Shown::kPaused);
    setAccessibleDescription(Shown::kResumeHow);
    // No size while it covers nothing: the window is what it shows beneath.
    setGeometry(QRect());
    hide();
}

void PausePanel::cover()
{
    setGeometry(parentWidget()->rect());
    raise();
    show();
    // Also on a window that does not have the keyboard now (a minimised board): it is the one to
    // have it when the window comes back.
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
}

void PausePanel::uncover()
{
    setFocusPolicy(Qt::NoFocus);
    hide();
    setGeometry(QRect());
}

bool PausePanel::event(QEvent *event)
{
    // Every key is the panel's: a shortcut of the window would otherwise act beneath it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Not a modifier alone (Alt on its way to Alt+Tab), nor the pause key itself, still held.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isModifierKey(key->key()) && !key->isAutoRepeat())
            emit resumeAsked();
        return true;
    }
    return QLabel::event(event);
}

void PausePanel::mousePressEvent(QMouseEvent *) { emit resumeAsked(); }
