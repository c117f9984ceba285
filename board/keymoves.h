// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard: which tile an arrow key slides into the gap.
#pragma once

class TileBoard;

enum class Slide { Left, Right, Up, Down };

// The tile that stands beside the gap tile on the side opposite the arrow, so that the arrow slides
// it into the gap (Left takes the tile right of the gap); 0 where the gap stands on that edge.
int tileToSlide(const TileBoard &board, Slide slide);
