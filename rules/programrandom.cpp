// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "programrandom.h"

#include <bit>
#include <cstdint>

void ProgramRandom::reseed(float seed)
{
    std::seed_seq mix{std::bit_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(m_engine()),
                      static_cast<std::uint32_t>(m_engine() >> 32)};
    m_engine.seed(mix);
}

double ProgramRandom::next()
{
    // The top 53 bits as a fraction: at most (2^53 - 1) / 2^53, so never 1. The standard
    // distributions can round up to exactly 1.0, which would draw tile 26.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

ProgramRandom &ProgramRandom::instance()
{
    static ProgramRandom random;
    return random;
}
