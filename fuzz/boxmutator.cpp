// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxmutator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

namespace {

struct Span
{
    std::size_t at;
    std::size_t size;
};

std::uint32_t bigEndian(const std::uint8_t *p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
void putBigEndian(std::uint8_t *p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// The boxes from begin to end, one level: where each starts and its whole length.
std::vector<Span> boxes(const std::uint8_t *data, std::size_t begin, std::size_t end)
{
    std::vector<Span> found;
    for (std::size_t at = begin; at + 8 <= end;) {
        const std::size_t length = bigEndian(data + at);
        if (length < 8 || length > end - at)
            break;
        found.push_back({at, length});
        at += length;
    }
    return found;
}

// Every box of the top level and, inside meta (a full box) and iprp/ipco, of the next levels.
std::vector<Span> allBoxes(const std::uint8_t *data, std::size_t size)
{
    std::vector<Span> found = boxes(data, 0, size);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string_view type(reinterpret_cast<const char *>(data + found[i].at + 4), 4);
        const std::size_t body = found[i].at + 8 + (type == "meta" ? 4 : 0);
        if (type == "meta" || type == "iprp" || type == "ipco" || type == "iinf")
            for (const Span &inner : boxes(data, body + (type == "iinf" ? 6 : 0), found[i].at + found[i].size))
                found.push_back(inner);
    }
    return found;
}

// The numbers that size a picture: width and height after ispe's version, clap's fractions, a
// grid's or an overlay's canvas, the item ids dimg names.
constexpr std::array<std::string_view, 5> kSizing{"ispe", "clap", "iovl", "grid", "dimg"};

} // namespace

std::size_t mutateBoxes(std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    const std::vector<Span> all = allBoxes(data, size);
    if (all.empty())
        return size;
    const Span box = all[random() % all.size()];
    switch (random() % 5) {
    case 0: { // the box again, right after itself
        if (size + box.size > maxSize)
            return size;
        std::memmove(data + box.at + 2 * box.size, data + box.at + box.size, size - box.at - box.size);
        std::memmove(data + box.at + box.size, data + box.at, box.size);
        return size + box.size;
    }
    case 1: // the box gone
        std::memmove(data + box.at, data + box.at + box.size, size - box.at - box.size);
        return size - box.size;
    case 2: { // two boxes of a level traded
        const std::vector<Span> top = boxes(data, 0, size);
        if (top.size() < 2)
            return size;
        Span a = top[random() % top.size()], b = top[random() % top.size()];
        if (a.at > b.at)
            std::swap(a, b);
        if (a.at == b.at)
            return size;
        std::vector<std::uint8_t> swapped(data + a.at, data + b.at + b.size);
        const std::size_t middle = b.at - a.at - a.size;
        std::memcpy(data + a.at, swapped.data() + (b.at - a.at), b.size);
        std::memcpy(data + a.at + b.size, swapped.data() + a.size, middle);
        std::memcpy(data + a.at + b.size + middle, swapped.data(), a.size);
        return size;
    }
    case 3: // the box's length told wrong
        putBigEndian(data + box.at, std::uint32_t(box.size + (random() % 65) - 32));
        return size;
    default: { // a number in a box that sizes the picture: huge, zero, or off by a little
        for (const Span &candidate : all) {
            const std::string_view type(reinterpret_cast<const char *>(data + candidate.at + 4), 4);
            if (std::find(kSizing.begin(), kSizing.end(), type) == kSizing.end() || candidate.size < 16)
                continue;
            const std::size_t at = candidate.at + 8 + 4 * (random() % ((candidate.size - 8) / 4));
            const std::uint32_t values[] = {0,          1,     0xFFFF, 0x7FFFFFFF,
                                            0xFFFFFFFF, 20000, 32767,  bigEndian(data + at) + 1};
            putBigEndian(data + at, values[random() % std::size(values)]);
            return size;
        }
        return size;
    }
    }
}
