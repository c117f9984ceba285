// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG decoder on any bytes, with a mutator that keeps the chunks' checksums right.
#include "decoderfuzz.h"
#include "pngdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzDecoder(data, size, decodePng);
}

#ifdef TREVALO_LIBFUZZER
#include <zlib.h>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

// libFuzzer's mutations seldom leave a chunk's checksum right, and libpng stops at the first wrong one:
// most mutants would test the checksum and nothing behind it. Three in four have every checksum made
// right again after the mutation; the fourth keeps testing the checksums.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 4 == 0)
        return size;
    const auto big = [&](std::size_t at) {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8
                | data[at + 3];
    };
    // After the signature, each chunk is its length, its type, its data and the checksum of type and data.
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::size_t length = big(at);
        if (length > size - at - 12)
            break;
        const std::uint32_t crc = std::uint32_t(crc32(0, data + at + 4, uInt(length + 4)));
        for (int i = 0; i < 4; ++i)
            data[at + 8 + length + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return size;
}
#endif
