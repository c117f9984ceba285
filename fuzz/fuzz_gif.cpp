// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The GIF decoder on any bytes: the shown corner, and the player's square at 100 % and 200 %.
#include "gifdecoder.h"
#include "memoryfile.h"
#include "squarescaler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MemoryFile file(data, size);
    decodeGif(file.fd(), QSize(325, 325));
    for (const int side : {325, 650}) {
        SquareScaler square(side);
        if (decodeGif(file.fd(), {}, &square).problem == DecodeProblem::None)
            square.result();
    }
    return 0;
}
