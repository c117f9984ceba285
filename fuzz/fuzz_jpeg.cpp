// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG decoder on any bytes. One decode an input, so that a large picture costs one: the input's
// length picks the shown corner, or the player's square reduced to 24 pixels (as most seeds are), or
// enlarged to 325 (as most seeds are).
#include "jpegdecoder.h"
#include "memoryfile.h"
#include "squarescaler.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MemoryFile file(data, size);
    std::FILE *stream = file.stream();
    if (size % 3 == 0) {
        decodeJpeg(stream, QSize(325, 325));
    } else {
        SquareScaler square(size % 3 == 1 ? 24 : 325);
        if (decodeJpeg(stream, {}, &square).problem == DecodeProblem::None)
            square.result();
    }
    std::fclose(stream);
    return 0;
}
