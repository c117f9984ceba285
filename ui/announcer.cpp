// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include "accessibleroles.h"

// A hidden, zero-sized child widget that speaks by being shown under a new accessible name.
Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    setAccessibleRole(this, QAccessible::Notification);
    setObjectName(QStringLiteral("Announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::say(const QString &line)
{
    // Hidden first, so that show() counts as a fresh showing; the name must be set before it.
    hide();
    setAccessibleName(line);
    show();
}
