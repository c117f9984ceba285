// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WebP decoder on any bytes.
#include "decoderfuzz.h"
#include "webpdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzDecoder(data, size, decodeWebp);
}
