// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a picture file, read as the game reads one. One load an input, so that a large picture
// costs one: the input's length picks a board's corner, or the player's own picture at 100 % or 200 %.
#include "geometry.h"
#include "memoryfile.h"
#include "picturefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MemoryFile file(data, size);
    const auto check = [](const PictureFile &picture) {
        // A picture or a reason, never both and never neither.
        if (picture.image.isNull() == !picture.problem)
            __builtin_trap();
    };
    if (size % 3 == 0) {
        check(loadPictureFile(file.path(), QSize(kGridPixels, kGridPixels)));
        return 0;
    }
    const int side = size % 3 == 1 ? kGridPixels : 2 * kGridPixels;
    const PictureFile picture = loadSquarePicture(file.path(), side);
    check(picture);
    if (!picture.problem && picture.image.size() != QSize(side, side))
        __builtin_trap();
    return 0;
}
