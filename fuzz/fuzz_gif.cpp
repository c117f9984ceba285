// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The GIF decoder on any bytes. One decode an input, so that a large picture costs one: the input's
// length picks the shown corner, or the player's square reduced to 24 pixels (as most seeds are), or
// enlarged to 325 (as most seeds are).
#include "gifdecoder.h"
#include "memoryfile.h"
#include "squarescaler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MemoryFile file(data, size);
    if (size % 3 == 0) {
        decodeGif(file.fd(), QSize(325, 325));
        return 0;
    }
    SquareScaler square(size % 3 == 1 ? 24 : 325);
    if (decodeGif(file.fd(), {}, &square).problem == DecodeProblem::None)
        square.result();
    return 0;
}
