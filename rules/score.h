// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score for a restored picture.
#pragma once

// 10000 less 10 a second, with no floor: a slow game scores below zero.
inline constexpr double scoreForSeconds(double seconds) { return 10000 - seconds * 10; }
