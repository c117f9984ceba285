// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The HEIF decoder on any bytes, with mutations that know the file's boxes beside libFuzzer's own.
#include "decoderfuzz.h"
#include "heifdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzDecoder(data, size, decodeHeif);
}

#ifdef TREVALO_LIBFUZZER
#include "boxmutator.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

// libFuzzer's byte mutations seldom make a box of a different shape that still holds together: half
// the mutations are made box by box, the duplicated meta or iinf, the canvas of 20000 behind a
// picture of 100, that hid work from the game's checks before.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    if (seed % 2 == 0)
        return mutateBoxes(data, size, maxSize, seed / 2);
    return LLVMFuzzerMutate(data, size, maxSize);
}
#endif
