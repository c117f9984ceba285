// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a screen reader what just happened on a window without moving the keyboard's focus.
#pragma once

#include <QWidget>

// A child of no size, so never seen, that screen readers present as a notification each time it is
// shown: Orca reads a notification out at once, while a changed name or description of the focused
// widget reaches it, through Qt 6.4, without the new text, and is not read.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    // Said in full each time, even when it is the line said last.
    void say(const QString &line);
};
