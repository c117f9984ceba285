// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fast way to a short plan: a search that follows only the most promising layouts at each depth.
#pragma once

#include "layout.h"

#include <optional>
#include <vector>

// What a search brings home: the tiles whose home lies in the grid's bottom-right square from row
// and column first on, the gap kept inside that square, where every tile of that square stands.
struct SearchGoal
{
    int first = 0;
};

// The tiles to slide into the gap, in turn, to bring start's goal home. At each depth the search
// keeps the width layouts that look nearest it and drops the rest, so it may miss a plan that
// exists: it answers nothing when maxMoves pass without one.
std::optional<std::vector<int>> planByBeamSearch(const Layout &start, int width, int maxMoves, SearchGoal goal = {});
