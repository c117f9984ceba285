// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heifgrid.h"

#include "filestream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The most of a file's metadata read: a phone's photo has a few kilobytes of it.
constexpr std::uint64_t kMostMetaBytes = 4 * 1024 * 1024;

// Big-endian numbers from a span of bytes, each read checked against its end.
class Reader
{
public:
    Reader(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }
    bool ok() const { return m_ok; }
    std::size_t position() const { return m_position; }
    std::size_t left() const { return m_ok ? m_size - m_position : 0; }
    std::uint64_t number(int bytes)
    {
        if (bytes == 0)
            return 0;
        if (!m_ok || left() < std::size_t(bytes)) {
            m_ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | m_data[m_position++];
        return value;
    }
    std::string type()
    {
        std::string type(4, ' ');
        for (char &c : type)
            c = char(number(1));
        return type;
    }
    void skip(std::size_t bytes)
    {
        if (left() < bytes)
            m_ok = false;
        else
            m_position += bytes;
    }
    const std::uint8_t *here() const { return m_data + m_position; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_ok = true;
};

struct Box
{
    std::string type;
    const std::uint8_t *body;
    std::size_t size;
};

// The boxes inside a span, each with its body; nullopt when one overruns the span.
std::optional<std::vector<Box>> boxesIn(const std::uint8_t *data, std::size_t size)
{
    std::vector<Box> boxes;
    Reader reader(data, size);
    while (reader.left() > 0) {
        const std::size_t start = reader.position();
        std::uint64_t length = reader.number(4);
        const std::string type = reader.type();
        if (length == 1)
            length = reader.number(8);
        else if (length == 0)
            length = size - start;
        const std::size_t header = reader.position() - start;
        if (!reader.ok() || length < header || length > size - start)
            return std::nullopt;
        boxes.push_back({type, data + reader.position(), std::size_t(length - header)});
        reader.skip(std::size_t(length - header));
    }
    return boxes;
}

struct Location
{
    int method = 0; // 0: at an offset in the file; 1: in the meta box's idat
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// The first extent of every item, from the iloc box.
std::optional<std::map<std::uint32_t, Location>> locations(const Box &iloc)
{
    Reader r(iloc.body, iloc.size);
    const int version = int(r.number(1));
    r.skip(3);
    const int sizes = int(r.number(2));
    const int offsetSize = sizes >> 12, lengthSize = (sizes >> 8) & 0xF, baseSize = (sizes >> 4) & 0xF;
    const int indexSize = version >= 1 ? sizes & 0xF : 0;
    const std::uint64_t items = r.number(version < 2 ? 2 : 4);
    std::map<std::uint32_t, Location> found;
    for (std::uint64_t i = 0; i < items && r.ok(); ++i) {
        const auto id = std::uint32_t(r.number(version < 2 ? 2 : 4));
        Location location;
        if (version >= 1)
            location.method = int(r.number(2) & 0xF);
        r.skip(2); // data reference index
        const std::uint64_t base = r.number(baseSize);
        const std::uint64_t extents = r.number(2);
        for (std::uint64_t e = 0; e < extents && r.ok(); ++e) {
            r.number(indexSize);
            const std::uint64_t offset = r.number(offsetSize);
            const std::uint64_t length = r.number(lengthSize);
            if (e == 0) {
                location.offset = base + offset;
                location.length = length;
            }
        }
        found[id] = location;
    }
    return r.ok() ? std::optional(found) : std::nullopt;
}

// The items whose type is "grid", from the iinf box.
std::optional<std::vector<std::uint32_t>> gridItems(const Box &iinf)
{
    Reader r(iinf.body, iinf.size);
    const int version = int(r.number(1));
    r.skip(3);
    r.number(version == 0 ? 2 : 4); // the entry count, which the boxes themselves give again
    if (!r.ok())
        return std::nullopt;
    const auto entries = boxesIn(r.here(), r.left());
    if (!entries)
        return std::nullopt;
    std::vector<std::uint32_t> grids;
    for (const Box &entry : *entries) {
        if (entry.type != "infe")
            continue;
        Reader e(entry.body, entry.size);
        const int entryVersion = int(e.number(1));
        e.skip(3);
        if (entryVersion < 2)
            continue; // no item type before version 2
        const auto id = std::uint32_t(e.number(entryVersion == 2 ? 2 : 4));
        e.skip(2); // protection index
        const std::string type = e.type();
        if (!e.ok())
            return std::nullopt;
        if (type == "grid")
            grids.push_back(id);
    }
    return grids;
}

// How many pictures each item draws from ("dimg" references), from the iref box.
std::optional<std::map<std::uint32_t, std::uint64_t>> derivedFrom(const Box &iref)
{
    Reader r(iref.body, iref.size);
    const int version = int(r.number(1));
    r.skip(3);
    if (!r.ok())
        return std::nullopt;
    const auto references = boxesIn(r.here(), r.left());
    if (!references)
        return std::nullopt;
    std::map<std::uint32_t, std::uint64_t> counts;
    for (const Box &reference : *references) {
        if (reference.type != "dimg")
            continue;
        Reader e(reference.body, reference.size);
        const auto from = std::uint32_t(e.number(version == 0 ? 2 : 4));
        counts[from] += e.number(2);
        if (!e.ok())
            return std::nullopt;
    }
    return counts;
}

bool readExactly(int fd, std::uint64_t offset, std::uint8_t *out, std::size_t size)
{
    return readAt(fd, out, size, off_t(offset)) == ssize_t(size);
}

// The meta box's body, found among the file's top-level boxes: nullopt if there is none or it does
// not hold together (left for libheif to refuse, as a truncated file); a second meta box (which one
// libheif reads is its own affair, and it could hide a grid from this check) or more top-level boxes
// than any writer makes, damaged.
struct Meta
{
    std::optional<Bytes> body;
    bool damaged = false;
};

Meta metaOf(int fd)
{
    struct stat info = {};
    if (fstat(fd, &info) != 0)
        return {};
    const auto fileSize = std::uint64_t(info.st_size);
    Meta found;
    std::uint64_t position = 0;
    for (int boxes = 0; position + 8 <= fileSize; ++boxes) {
        if (boxes == kHeifMostTopLevelBoxes)
            return {std::nullopt, true};
        std::uint8_t header[16];
        if (!readExactly(fd, position, header, 8))
            return {};
        Reader r(header, 8);
        std::uint64_t length = r.number(4);
        const std::string type = r.type();
        std::uint64_t headerSize = 8;
        if (length == 1) {
            if (!readExactly(fd, position + 8, header + 8, 8))
                return {};
            Reader wide(header + 8, 8);
            length = wide.number(8);
            headerSize = 16;
        } else if (length == 0) {
            length = fileSize - position;
        }
        if (length < headerSize || length > fileSize - position)
            return found.body ? found : Meta{};
        if (type == "meta") {
            if (found.body)
                return {std::nullopt, true};
            if (length - headerSize > kMostMetaBytes)
                return {};
            Bytes body(std::size_t(length - headerSize));
            if (!readExactly(fd, position + headerSize, body.data(), body.size()))
                return {};
            found.body = std::move(body);
        }
        position += length;
    }
    return found;
}

} // namespace

HeifGrids checkHeifGrids(int fd)
{
    HeifGrids found;
    const auto fail = [&](HeifGridCheck check) {
        found.check = check;
        return found;
    };
    // A file whose boxes this cannot follow is left for libheif to refuse: only a grid it finds is
    // judged here.
    const Meta top = metaOf(fd);
    if (top.damaged)
        return fail(HeifGridCheck::Damaged);
    const std::optional<Bytes> &meta = top.body;
    if (!meta || meta->size() < 4)
        return found;
    const auto boxes = boxesIn(meta->data() + 4, meta->size() - 4); // after the full box's version and flags
    if (!boxes)
        return found;
    // One of each: a second iinf, iloc, iref or idat would be read by libheif or by this check, not both.
    const Box *iinf = nullptr, *iloc = nullptr, *iref = nullptr, *idat = nullptr;
    for (const Box &box : *boxes) {
        const Box **one = box.type == "iinf" ? &iinf
                : box.type == "iloc"         ? &iloc
                : box.type == "iref"         ? &iref
                : box.type == "idat"         ? &idat
                                             : nullptr;
        if (!one)
            continue;
        if (*one)
            return fail(HeifGridCheck::Damaged);
        *one = &box;
    }
    if (!iinf)
        return found;
    const auto grids = gridItems(*iinf);
    if (!grids)
        return fail(HeifGridCheck::Damaged);
    if (grids->empty())
        return found;
    const auto where = iloc ? locations(*iloc) : std::nullopt;
    const auto tilesNamed = iref ? derivedFrom(*iref) : std::nullopt;
    if (!where || !tilesNamed)
        return fail(HeifGridCheck::Damaged);
    for (const std::uint32_t grid : *grids) {
        // The grid's own data: version, flags, rows and columns less one, then its size.
        const auto location = where->find(grid);
        if (location == where->end() || location->second.length < 4)
            return fail(HeifGridCheck::Damaged);
        // Version, flags, rows and columns less one, then the canvas's width and height, in two bytes
        // each or, with the flags' lowest bit, four.
        std::uint8_t head[12] = {};
        const std::size_t length = std::size_t(std::min<std::uint64_t>(location->second.length, sizeof head));
        if (location->second.method == 1) {
            if (!idat || location->second.offset > idat->size || idat->size - location->second.offset < length)
                return fail(HeifGridCheck::Damaged);
            std::copy_n(idat->body + location->second.offset, length, head);
        } else if (location->second.method != 0 || !readExactly(fd, location->second.offset, head, length)) {
            return fail(HeifGridCheck::Damaged);
        }
        Reader data(head, length);
        data.skip(1);
        const int sideBytes = (data.number(1) & 1) ? 4 : 2;
        const std::uint64_t rows = data.number(1) + 1;
        const std::uint64_t tiles = rows * (data.number(1) + 1);
        // Held below 2^31 a side, so that the products below stay within 64 bits.
        const auto width = std::int64_t(std::min<std::uint64_t>(data.number(sideBytes), INT32_MAX));
        const auto height = std::int64_t(std::min<std::uint64_t>(data.number(sideBytes), INT32_MAX));
        if (!data.ok())
            return fail(HeifGridCheck::Damaged);
        if (width * height > found.width * found.height) {
            found.width = width;
            found.height = height;
        }
        const auto named = tilesNamed->find(grid);
        if (named == tilesNamed->end() || named->second != tiles)
            return fail(HeifGridCheck::Damaged);
        if (tiles > std::uint64_t(kHeifMaxTiles))
            return fail(HeifGridCheck::TooMany);
    }
    return found;
}
