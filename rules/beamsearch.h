// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fast way to a short plan: a search that follows only the most promising layouts at each depth.
#pragma once

#include "layout.h"

#include <optional>
#include <vector>

// The tiles to slide into the gap, in turn, to bring start home. At each depth the search keeps
// the width layouts that look nearest home and drops the rest, so it may miss a plan that exists:
// it answers nothing when maxMoves pass without one.
std::optional<std::vector<int>> planByBeamSearch(const Layout &start, int width, int maxMoves);
