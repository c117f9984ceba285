// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuidlework.h"

#include "look.h"
#include "words.h"

#include <QWidget>

MenuIdleWork::MenuIdleWork()
{
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(500);
    connect(&m_fallback, &QTimer::timeout, this, &MenuIdleWork::work);
}

void MenuIdleWork::menuPainted(QWidget *menu)
{
    if (m_done)
        return;
    m_menu = menu;
    if (menu->isActiveWindow())
        QTimer::singleShot(0, this, &MenuIdleWork::work);
    else if (!m_fallback.isActive())
        m_fallback.start();
}

void MenuIdleWork::work()
{
    if (m_done)
        return;
    m_done = true;
    m_fallback.stop();
    // The board's and the counter's texts, laid out in their fonts at the screen's ratio.
    const qreal dpr = m_menu ? m_menu->devicePixelRatioF() : 1.0;
    Look::prepareText(Look::newGameFont(), Shown::kNewGame, dpr);
    Look::prepareText(Look::counterFont(), QStringLiteral("0123456789"), dpr);
    // A window manager reads every size of an icon as the window maps, and the menu's first paint
    // waited for it; the one 32-pixel image is all it needs until then.
    if (m_menu)
        m_menu->setWindowIcon(Look::programIcon());
}
