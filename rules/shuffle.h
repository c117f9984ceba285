// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scrambling a board: 200 exchanges of randomly drawn tile pairs, then a parity fix so it can be solved.
#pragma once

class TileBoard;

// Where the shuffle's randomness comes from. The game passes one generator for the whole program;
// tests pass a scripted one.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseed(float seed) = 0;
    // Uniform on [0, 1): never 1 itself.
    virtual double next() = 0;
};

inline constexpr int kShuffleExchanges = 200;

// The tile number, 1 to tileCount, that a value r in [0, 1) selects: the whole part of r x
// tileCount, plus 1.
int drawTile(double r, int tileCount);

// Whether drops alone can bring the board home: the arrangement's parity has to match the parity
// of the gap tile's distance from its home cell.
bool isSolvable(const TileBoard &board);

// Reseeds random from the time of day, makes the 200 exchanges, then one more exchange of two
// ordinary tiles if the result could not be solved.
void shuffleBoard(TileBoard &board, RandomSource &random, float secondsSinceMidnight);
