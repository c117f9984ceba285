// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a drop on the gap tile does.
#pragma once

class Tile;

// Whether source stands directly beside the gap in its row or column, so that a drop would move it.
bool canDropOnGap(const Tile &gap, const Tile &source);
// Exchanges source and gap when source stands directly beside the gap in its row or column.
// Returns whether the two tiles moved.
bool dropOnGap(Tile &gap, Tile &source);
