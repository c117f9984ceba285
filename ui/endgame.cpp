// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "endgame.h"

#include <QCoreApplication>

void endGame(int status)
{
    // exit, not quit: quit first asks every window to close, and the counter and reference windows refuse.
    QCoreApplication::exit(status);
}
