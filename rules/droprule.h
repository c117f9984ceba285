// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a drop on the gap tile does.
#pragma once

class Tile;

// Exchanges source and gap when source stands directly beside the gap in its row or column.
// Returns whether the two tiles moved.
bool dropOnGap(Tile &gap, Tile &source);
