// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board window as the tests build it: companions of its own and a shuffle that leaves the board alone.
#pragma once

#include "companions.h"
#include "form1.h"
#include "form3.h"
#include "form4.h"
#include "scriptedrandom.h"

#include <QTest>

template <typename Form>
struct BoardUnderTest
{
    Companions companions;
    // Every exchange is of a tile with itself, so a board stays as a test arranges it.
    ScriptedRandom random{{0.5}};
    Form board{companions, random};

    Form3 &counter() { return companions.counter(); }

    // Shows the board and waits until it has the keyboard, as a player's click would give it.
    bool showActive()
    {
        board.show();
        board.activateWindow();
        return QTest::qWaitForWindowActive(&board);
    }
};
