// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one pseudo-random generator the game's boards share.
#pragma once

#include "shuffle.h"

#include <random>

class ProgramRandom : public RandomSource
{
public:
    // A reseed mixes the seed into the generator's state, so two reseeds with the same time of
    // day (two quick presses of the new-game button) still deal different boards.
    void reseed(float seed) override;
    double next() override;

    static ProgramRandom &instance();

private:
    std::mt19937_64 m_engine;
};
