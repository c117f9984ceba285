// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Readies the board's fonts while the menu waits, so that a board opens without finding and loading them.
#pragma once

#include <QObject>
#include <QTimer>

class BoardFontWarmUp : public QObject
{
public:
    BoardFontWarmUp();

    // Told of each of the menu's paints. The last paint on coming up is the one that shows the menu
    // active, with the focused button marked; after it, or a moment after the first should no window
    // manager activate the menu, the fonts are prepared, once.
    void menuPainted(bool menuActive);

private:
    void prepare();

    bool m_prepared = false;
    QTimer m_fallback;
};
