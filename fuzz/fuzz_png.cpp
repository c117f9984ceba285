// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG decoder on any bytes. One decode an input, so that a large picture costs one: the input's
// length picks the shown corner, or the player's square reduced to 24 pixels (as most seeds are), or
// enlarged to 325 (as most seeds are).
#include "memoryfile.h"
#include "pngdecoder.h"
#include "squarescaler.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MemoryFile file(data, size);
    std::FILE *stream = file.stream();
    if (size % 3 == 0) {
        decodePng(stream, QSize(325, 325));
    } else {
        SquareScaler square(size % 3 == 1 ? 24 : 325);
        if (decodePng(stream, {}, &square).problem == DecodeProblem::None)
            square.result();
    }
    std::fclose(stream);
    return 0;
}
