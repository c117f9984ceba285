// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sure way to a plan: tiles placed a few at a time, as a player restores a board row by row.
#pragma once

#include "layout.h"

#include <vector>

// The tiles to slide into the gap, in turn, to bring start home: the top row and the left column
// first, a group of tiles at a time, each by a search for the fewest moves that leave the groups
// already placed where they are (weighted, so at most twice the fewest); then the next row and column the same way, and the last 3 x 3 corner at once.
// Longer plans than a beam search finds, but it always ends; for a layout that no moves can bring
// home (isSolvable), the plan stops short of home. With leftColumns, it stops once the rows and
// columns above and left of the bottom-right square of leftColumns a side are placed, and leaves
// that square as it is.
std::vector<int> planByPlacingTiles(const Layout &start, int leftColumns = 0);
