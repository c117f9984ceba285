// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of a tile: its number, where it stands now, and whether that is home.
#pragma once

#include <string>

// "Tessera 7, riga 2, colonna 3, fuori posto"; the gap tile is "Tessera vuota, ...". Rows and
// columns are counted from 1, as a player counts them.
std::string tileName(int number, float left, float top);
