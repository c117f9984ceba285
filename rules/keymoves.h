// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard and by clicks: which tiles an arrow key or a click slides toward the gap,
// and where the keyboard's focus goes on the board.
#pragma once

#include <vector>

class TileBoard;

enum class Slide { Left, Right, Up, Down };

// The tile that stands beside the gap tile on the side opposite the arrow, so that the arrow slides
// it into the gap (Left takes the tile right of the gap); 0 where the gap stands on that edge.
int tileToSlide(const TileBoard &board, Slide slide);

// A tile beside the gap tile, the first that Left, Right, Up or Down would slide: where the keyboard
// starts on a new board, one Space away from a move.
int tileBesideGap(const TileBoard &board);

// The tile in the next cell from tile's in the arrow's direction (Left: the cell on its left);
// 0 past the board's edge.
int tileToward(const TileBoard &board, int tile, Slide arrow);

// The tiles a click on tile slides one cell each toward the gap, nearest the gap first and tile
// last: every tile between the gap and tile, when tile stands in the gap's row or column. None
// for the gap itself or a tile in neither.
std::vector<int> tilesToGap(const TileBoard &board, int tile);
