// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardfontwarmup.h"

#include "look.h"

BoardFontWarmUp::BoardFontWarmUp()
{
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(500);
    connect(&m_fallback, &QTimer::timeout, this, &BoardFontWarmUp::prepare);
}

void BoardFontWarmUp::menuPainted(bool menuActive)
{
    if (m_prepared)
        return;
    if (menuActive)
        QTimer::singleShot(0, this, &BoardFontWarmUp::prepare);
    else if (!m_fallback.isActive())
        m_fallback.start();
}

void BoardFontWarmUp::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    m_fallback.stop();
    // The board's and the counter's texts, laid out in their fonts.
    Look::prepareText(Look::newGameFont(), Look::kNewGame);
    Look::prepareText(Look::counterFont(), QStringLiteral("0123456789"));
}
