// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keeponscreen.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

const char kRefusesClose[] = "refusesClose";
const char kTakesFocus[] = "takesFocusWhenRestored";

// One watcher for every window, so that no window gains a child object for it.
class StayOnScreen : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Close && window->property(kRefusesClose).toBool()) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::WindowStateChange && window->isMinimized()) {
            // Not from inside the state change itself: the platform is still applying it.
            QTimer::singleShot(0, window, [window] {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->show();
                if (window->property(kTakesFocus).toBool())
                    window->activateWindow();
            });
        }
        return false;
    }
};

} // namespace

void keepOnScreen(QWidget *window, CloseRequest closeRequest, WhenRestored whenRestored)
{
    static StayOnScreen watcher;
    window->setProperty(kRefusesClose, closeRequest == CloseRequest::Refused);
    window->setProperty(kTakesFocus, whenRestored == WhenRestored::TakesFocus);
    window->installEventFilter(&watcher);
}
