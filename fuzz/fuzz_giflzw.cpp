// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The LZW decoder alone. The input is a frame as a GIF stores it: its width and height (two bytes each,
// least significant first), the minimum code size, then its data sub-blocks, each a length and that
// many bytes, ended by an empty one.
#include "giflzw.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    // Frames up to 1024 x 1024: larger ones find nothing new, only take longer.
    const int width = 1 + (data[0] | data[1] << 8) % 1024;
    const int height = 1 + (data[2] | data[3] << 8) % 1024;
    int rows = 0;
    GifLzw lzw(data[4], width, height, [&](const std::vector<std::uint8_t> &row, int n) {
        // Every row once, in order, and as wide as the frame.
        if (n != rows++ || int(row.size()) != width)
            __builtin_trap();
        return true;
    });
    std::size_t at = 5;
    while (at < size && data[at] != 0) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        if (!lzw.feed(data + at + 1, int(length)))
            break;
        at += 1 + length;
    }
    const GifLzw::Outcome outcome = lzw.finish();
    if (outcome == GifLzw::Outcome::Whole && rows != height)
        __builtin_trap();
    return 0;
}
