// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG decoder on any bytes: the shown corner, and the player's square at 100 % and 200 %.
#include "memoryfile.h"
#include "jpegdecoder.h"
#include "squarescaler.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MemoryFile file(data, size);
    std::FILE *stream = file.stream();
    decodeJpeg(stream, QSize(325, 325));
    std::fclose(stream);
    for (const int side : {325, 650}) {
        SquareScaler square(side);
        stream = file.stream();
        const DecodedPicture picture = decodeJpeg(stream, {}, &square);
        std::fclose(stream);
        if (picture.problem == DecodeProblem::None)
            square.result();
    }
    return 0;
}
