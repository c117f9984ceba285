// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Work the game would rather not do before the menu is seen: readying the board's fonts, so that a
// board opens without finding and loading them, and giving the menu the larger sizes of its icon.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class MenuIdleWork : public QObject
{
public:
    MenuIdleWork();

    // Told of each of the menu's paints. The last paint on coming up is the one that shows the menu
    // active, with the focused button marked; after it, or a moment after the first should no window
    // manager activate the menu, the work is done, once.
    void menuPainted(QWidget *menu);

private:
    void work();

    bool m_done = false;
    QPointer<QWidget> m_menu;
    QTimer m_fallback;
};
