// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Watches for message boxes while a test runs, notes what each said and closes it with its first button.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

struct CaughtMessage
{
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon;
    bool modal;
    bool counterRunning; // the answer of whenSeen, taken while the box was up
};

class MessageBoxCatcher : public QObject
{
public:
    // whenSeen is asked while the box is still on screen (for instance, whether a timer runs).
    explicit MessageBoxCatcher(std::function<bool()> whenSeen = [] { return false; })
        : m_whenSeen(std::move(whenSeen))
    {
        connect(&m_poll, &QTimer::timeout, this, &MessageBoxCatcher::poll);
        m_poll.start(20);
    }

    const QList<CaughtMessage> &messages() const { return m_messages; }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QStringList buttons;
        for (QAbstractButton *button : box->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        m_messages.append({box->windowTitle(), box->text(), buttons, box->icon(), box->isModal(), m_whenSeen()});
        box->buttons().first()->click();
    }

    std::function<bool()> m_whenSeen;
    QTimer m_poll;
    QList<CaughtMessage> m_messages;
};
