// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plans that restore a board: for the hint, the solve, and the tests that play a game to its end.
#pragma once

#include <optional>
#include <vector>

class TileBoard;

// The tiles to slide into the gap, one after another.
using Plan = std::vector<int>;

// A complete plan from board to the restored picture: empty when the picture is whole, nothing
// when no moves can restore the board. previous, a plan made earlier, is kept when it still
// restores the board and is no longer than a fresh one: so a plan followed move by move gets
// shorter at every move, and always ends.
std::optional<Plan> planToRestore(const TileBoard &board, const Plan &previous = {});

// Whether plan, played on board, restores it; the board itself is left alone.
bool restores(const TileBoard &board, const Plan &plan);
