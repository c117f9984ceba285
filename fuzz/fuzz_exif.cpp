// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a JPEG's Exif block: the reader follows offsets the file gives, and must stay inside
// the block whatever they say.
#include "exiforientation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of exactly the input's length, so that AddressSanitizer sees a read one byte past it.
    const std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
    if (size > 0)
        std::memcpy(block.get(), data, size);
    const int orientation = exifOrientation(block.get(), unsigned(size));
    if (orientation < 1 || orientation > 8)
        __builtin_trap();
    return 0;
}
