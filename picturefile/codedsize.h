// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The size a HEIF item's coded picture decodes to, read from the codec's own headers: an HEVC sequence
// parameter set, an AV1 sequence header. The item's ispe box says what the picture is; a decoder sets
// aside memory for what the headers say, and a file of 1 KB declaring 100 x 100 had libde265 decode
// 12000 x 12000.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct CodedSize
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool damaged = false; // headers that do not hold together, or more units than any picture has
};

// Reads size bytes of the item's data from offset into out; false past its end.
using ItemBytes = std::function<bool(std::uint64_t offset, std::uint8_t *out, std::size_t size)>;

// The largest of the sizes that an HEVC decoder configuration (the hvcC box's body) and the NAL units
// of the item's data (length bytes, read through bytes) declare; 0 x 0 when none declares one.
CodedSize hevcCodedSize(const std::uint8_t *config, std::size_t configSize, const ItemBytes &bytes,
                        std::uint64_t length);

// The same for AV1: the av1C box's body, then the item's OBUs.
CodedSize av1CodedSize(const std::uint8_t *config, std::size_t configSize, const ItemBytes &bytes,
                       std::uint64_t length);

// The most units (NAL units, OBUs) an item's data may be cut into: an encoder writes a picture, or a
// tile of one, in a few.
inline constexpr int kMostCodedUnits = 1024;
