// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A RandomSource that plays back given values in a loop and records what the shuffle asked of it.
#pragma once

#include "shuffle.h"

#include <vector>

class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(std::vector<double> values)
        : m_values(std::move(values))
    { }

    void reseed(float seed) override { m_seeds.push_back(seed); }
    double next() override
    {
        ++m_draws;
        return m_values[(m_draws - 1) % m_values.size()];
    }

    const std::vector<float> &seeds() const { return m_seeds; }
    int draws() const { return m_draws; }

private:
    std::vector<double> m_values;
    std::vector<float> m_seeds;
    int m_draws = 0;
};
