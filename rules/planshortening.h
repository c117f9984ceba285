// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A plan made shorter piece by piece: wherever a stretch of it can be walked in fewer moves between
// the same two layouts, the shorter way takes its place.
#pragma once

#include "layout.h"

#include <vector>

// The tiles of plan, which brings start home, with stretches of up to window moves replaced by the
// shortest way between their ends that a search of at most budget layouts in all finds. The plan
// still brings start home, in as many moves or fewer.
std::vector<int> shortenedPlan(const Layout &start, std::vector<int> plan, int window, long budget);
