// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The size of board the player chose last for a picture of their own, kept in the desktop's usual
// place for settings, so that the next picture, however it comes in, is cut the same way.
#pragma once

#include "grid.h"

// The grid of the last board of the player's own picture; the classic 5 x 5 when none was kept, or
// what was kept is no size the game offers.
Grid rememberedGrid();
void rememberGrid(Grid grid);
