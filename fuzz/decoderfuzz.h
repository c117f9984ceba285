// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture decoder on any bytes, as the game calls it. One decode an input, so that a large picture
// costs one: the input's length picks a board's shown corner, the player's square brought below the
// least the game makes (as most seeds are smaller), or to the grid's size (as most seeds are larger).
#pragma once

#include "cornersink.h"
#include "decoderresult.h"
#include "geometry.h"
#include "grid.h"
#include "memoryfile.h"
#include "picturefile.h"
#include "squarescaler.h"

#include <cstddef>
#include <cstdint>

// Runs decode(fd, sink), a decoder, over the input as a file.
inline int fuzzDecoder(const std::uint8_t *data, std::size_t size, DecodedPicture (*decode)(int fd, RowSink &sink))
{
    const MemoryFile file(data, size);
    if (size % 3 == 0) {
        CornerSink corner(QSize(kClassicGridPixels, kClassicGridPixels));
        if (decode(file.fd(), corner).problem == DecodeProblem::None)
            corner.result();
        return 0;
    }
    // The least picture of the classic grid, and a square smaller than that, which is enlarged.
    const int least = Grid::classic().leastPictureSide();
    SquareScaler square(size % 3 == 1 ? least - 1 : kClassicGridPixels, least);
    if (decode(file.fd(), square).problem == DecodeProblem::None)
        square.result();
    return 0;
}
