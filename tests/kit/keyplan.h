// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A dealt board solved into the arrow keys that restore it, for the tests that play the real game.
#pragma once

#include "boardfixture.h"
#include "droprule.h"
#include "plainboard.h"
#include "solvedcheck.h"
#include "solver.h"

#include <QStringList>

#include <optional>

// The arrow keys, as xdotool names them, that slide tile after tile into the gap until the board is
// restored; nothing when the board cannot be solved.
inline std::optional<QStringList> arrowKeysToRestore(const Arrangement &dealt)
{
    PlainBoard played(dealt.grid);
    arrange(played, dealt);
    const int gap = dealt.grid.gapTile();
    const std::optional<Plan> plan = planToRestore(played);
    if (!plan)
        return std::nullopt;
    QStringList keys;
    for (int tile : *plan) {
        const float dx = played.tile(tile).Left() - played.tile(gap).Left();
        const float dy = played.tile(tile).Top() - played.tile(gap).Top();
        keys << (dx > 0 ? "Left" : dx < 0 ? "Right" : dy > 0 ? "Up" : "Down");
        if (!dropOnGap(played.tile(gap), played.tile(tile)))
            return std::nullopt;
    }
    if (!isRestored(played))
        return std::nullopt;
    return keys;
}
