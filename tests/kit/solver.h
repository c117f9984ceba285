// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A plain solver for the tests: proves a board can be restored by drops alone, by making them.
#pragma once

#include <optional>
#include <vector>

class PlainBoard;

// Restores board with drops on the gap tile, placing a few tiles at a time by breadth-first
// search while the tiles already placed stay put. Returns the number of drops made, or nothing
// when some group of tiles cannot be placed (the board is out of reach of drops).
// The tiles dropped, in order, go to tilesDropped when it is given.
std::optional<int> solveByDrops(PlainBoard &board, std::vector<int> *tilesDropped = nullptr);
