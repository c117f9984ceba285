// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a board shows its picture whole again.
#pragma once

class TileBoard;

// True when every tile, the gap tile too, stands at its home cell. The cell step is read from
// Picture1's width, and the comparisons are exact: positions are whole numbers of twips.
bool isRestored(const TileBoard &board);
