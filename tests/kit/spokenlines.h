// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the game gives a screen reader to say: the name of each notification as it shows, while a
// SpokenLines lives. (Qt passes its accessibility updates on only to a running screen reader, so
// the showing itself is watched; the screen-reader test hears the same lines from Orca.)
#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

class SpokenLines : public QObject
{
public:
    SpokenLines() { QCoreApplication::instance()->installEventFilter(this); }

    const QStringList &said() const { return m_said; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(watched);
            if (face && face->role() == QAccessible::Notification)
                m_said << face->text(QAccessible::Name);
        }
        return false;
    }

private:
    QStringList m_said;
};
