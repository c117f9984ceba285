// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyguard.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace {

class KeyGuard : public QObject
{
public:
    explicit KeyGuard(QWidget *dialog)
        : QObject(dialog)
    {
        m_shown.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == parent())
                m_shown.start();
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (m_shown.elapsed() >= kKeyGuardMilliseconds)
                return false;
            event->accept();
            return true;
        default: return false;
        }
    }

private:
    QElapsedTimer m_shown;
};

} // namespace

void ignoreKeysAtFirst(QWidget *dialog)
{
    auto *guard = new KeyGuard(dialog);
    // The keys go to whichever child has the focus: the box's buttons are watched as the box is.
    dialog->installEventFilter(guard);
    for (QWidget *child : dialog->findChildren<QWidget *>())
        child->installEventFilter(guard);
}
