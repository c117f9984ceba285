// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codedsize.h"

#include "heifboxes.h"

#include <algorithm>
#include <vector>

namespace {

// The most of a parameter set or sequence header read: the size comes within its first hundred bytes.
constexpr std::size_t kMostHeaderBytes = 512;

void widen(CodedSize &size, std::int64_t width, std::int64_t height)
{
    size.width = std::max(size.width, width);
    size.height = std::max(size.height, height);
}

// An HEVC sequence parameter set, its NAL header first: the picture's size in luma samples.
void readSps(const std::uint8_t *nal, std::size_t size, CodedSize &found)
{
    // The emulation prevention bytes out first: 00 00 03 among the NAL unit's own bytes, past its
    // two-byte header, stands for 00 00.
    std::vector<std::uint8_t> rbsp;
    for (std::size_t i = 2; i < size; ++i) {
        if (i >= 4 && nal[i] == 3 && nal[i - 1] == 0 && nal[i - 2] == 0)
            continue;
        rbsp.push_back(nal[i]);
    }
    BitReader bits(rbsp.data(), rbsp.size());
    bits.skip(4); // sps_video_parameter_set_id
    const int subLayers = int(bits.bits(3));
    bits.skip(1);
    // profile_tier_level: the general profile and level, then each sub-layer's, where present.
    bits.skip(96);
    std::vector<std::pair<bool, bool>> present;
    for (int i = 0; i < subLayers; ++i) {
        const bool profile = bits.bits(1) != 0;
        present.emplace_back(profile, bits.bits(1) != 0);
    }
    if (subLayers > 0)
        bits.skip(std::size_t(2 * (8 - subLayers)));
    for (const auto &[profile, level] : present)
        bits.skip((profile ? 88 : 0) + (level ? 8 : 0));
    bits.expGolomb(); // sps_seq_parameter_set_id
    if (bits.expGolomb() == 3)
        bits.skip(1); // separate_colour_plane_flag
    const std::uint64_t width = bits.expGolomb();
    const std::uint64_t height = bits.expGolomb();
    if (!bits.ok())
        found.damaged = true;
    else
        widen(found, std::int64_t(width), std::int64_t(height));
}

bool isSps(const std::uint8_t *nal, std::size_t size) { return size >= 2 && ((nal[0] >> 1) & 0x3F) == 33; }

// AV1's variable-length sizes: seven bits a byte, least significant first, at most eight bytes.
std::uint64_t leb128(BoxReader &reader)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t byte = reader.number(1);
        value |= (byte & 0x7F) << (7 * i);
        if (!(byte & 0x80))
            return value;
    }
    return value;
}

// An AV1 sequence header OBU's payload: the largest frame it allows.
void readSequenceHeader(const std::uint8_t *payload, std::size_t size, CodedSize &found)
{
    BitReader bits(payload, size);
    bits.skip(4); // seq_profile, still_picture
    if (bits.bits(1)) {
        bits.skip(5); // reduced_still_picture_header: seq_level_idx alone
    } else {
        bool decoderModel = false;
        int bufferDelayBits = 0;
        if (bits.bits(1)) { // timing_info
            bits.skip(64);
            if (bits.bits(1))
                bits.expGolomb(); // num_ticks_per_picture_minus_1, uvlc
            decoderModel = bits.bits(1) != 0;
            if (decoderModel) {
                bufferDelayBits = int(bits.bits(5)) + 1;
                bits.skip(32 + 5 + 5);
            }
        }
        const bool initialDelay = bits.bits(1) != 0;
        const int points = int(bits.bits(5)) + 1;
        for (int i = 0; i < points && bits.ok(); ++i) {
            bits.skip(12);
            if (bits.bits(5) > 7)
                bits.skip(1); // seq_tier
            if (decoderModel && bits.bits(1))
                bits.skip(std::size_t(2 * bufferDelayBits + 1));
            if (initialDelay && bits.bits(1))
                bits.skip(4);
        }
    }
    const int widthBits = int(bits.bits(4)) + 1;
    const int heightBits = int(bits.bits(4)) + 1;
    const std::uint64_t width = bits.bits(widthBits) + 1;
    const std::uint64_t height = bits.bits(heightBits) + 1;
    if (!bits.ok())
        found.damaged = true;
    else
        widen(found, std::int64_t(width), std::int64_t(height));
}

// An item's bytes held in memory.
ItemBytes spanBytes(const std::uint8_t *data, std::size_t size)
{
    return [data, size](std::uint64_t offset, std::uint8_t *out, std::size_t count) {
        if (offset > size || size - offset < count)
            return false;
        std::copy_n(data + offset, count, out);
        return true;
    };
}

// The OBUs of length bytes, one header at a time: a sequence header's size taken into found.
void walkObus(const ItemBytes &bytes, std::uint64_t length, CodedSize &found)
{
    std::uint64_t at = 0;
    for (int units = 0; at < length && !found.damaged; ++units) {
        std::uint8_t head[10] = {};
        const std::size_t headBytes = std::size_t(std::min<std::uint64_t>(sizeof head, length - at));
        if (units == kMostCodedUnits || !bytes(at, head, headBytes)) {
            found.damaged = true;
            return;
        }
        BoxReader reader(head, headBytes);
        const auto header = std::uint8_t(reader.number(1));
        if (header & 0x04)
            reader.skip(1); // the extension header
        // An OBU without a size runs to the end.
        const std::uint64_t size = (header & 0x02) ? leb128(reader) : length - at - reader.position();
        if (!reader.ok() || size > length - at - reader.position()) {
            found.damaged = true;
            return;
        }
        at += reader.position();
        if (((header >> 3) & 0x0F) == 1) {
            std::uint8_t sequence[kMostHeaderBytes];
            const std::size_t read = std::size_t(std::min<std::uint64_t>(size, sizeof sequence));
            if (!bytes(at, sequence, read)) {
                found.damaged = true;
                return;
            }
            readSequenceHeader(sequence, read, found);
        }
        at += size;
    }
}

} // namespace

CodedSize hevcCodedSize(const std::uint8_t *config, std::size_t configSize, const ItemBytes &bytes,
                        std::uint64_t length)
{
    CodedSize found;
    // The configuration: 22 bytes of profile, then arrays of NAL units, each unit behind its length.
    BoxReader reader(config, configSize);
    reader.skip(21);
    const int lengthBytes = int(reader.number(1) & 3) + 1;
    const int arrays = int(reader.number(1));
    for (int a = 0; a < arrays && reader.ok(); ++a) {
        reader.skip(1);
        const int units = int(reader.number(2));
        for (int u = 0; u < units && reader.ok(); ++u) {
            const auto size = std::size_t(reader.number(2));
            if (size > reader.left())
                break;
            if (isSps(reader.here(), size))
                readSps(reader.here(), size, found);
            reader.skip(size);
        }
    }
    if (!reader.ok() || lengthBytes == 3) {
        found.damaged = true;
        return found;
    }
    // The item's data: NAL units behind lengths of lengthBytes; a parameter set among them replaces the
    // configuration's, so each is read.
    std::uint64_t at = 0;
    for (int units = 0; at < length; ++units) {
        std::uint8_t head[6] = {};
        if (units == kMostCodedUnits || length - at < std::uint64_t(lengthBytes) + 2
            || !bytes(at, head, std::size_t(lengthBytes) + 2)) {
            found.damaged = true;
            return found;
        }
        BoxReader prefix(head, std::size_t(lengthBytes));
        const std::uint64_t size = prefix.number(lengthBytes);
        at += std::uint64_t(lengthBytes);
        if (size > length - at) {
            found.damaged = true;
            return found;
        }
        if (isSps(head + lengthBytes, 2)) {
            std::uint8_t sps[kMostHeaderBytes];
            const std::size_t read = std::size_t(std::min<std::uint64_t>(size, sizeof sps));
            if (!bytes(at, sps, read)) {
                found.damaged = true;
                return found;
            }
            readSps(sps, read, found);
        }
        at += size;
    }
    return found;
}

CodedSize av1CodedSize(const std::uint8_t *config, std::size_t configSize, const ItemBytes &bytes, std::uint64_t length)
{
    CodedSize found;
    // Four bytes of marker, version, profile and sampling, then configuration OBUs, if any; the item's
    // data holds its own sequence header before its frame.
    if (configSize < 4) {
        found.damaged = true;
        return found;
    }
    walkObus(spanBytes(config + 4, configSize - 4), configSize - 4, found);
    walkObus(bytes, length, found);
    return found;
}
