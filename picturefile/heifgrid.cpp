// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heifgrid.h"

#include "codedsize.h"
#include "heifboxes.h"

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

struct Location
{
    int method = 0; // 0: at an offset in the file; 1: in the meta box's idat
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::uint64_t extents = 0;
};

// The first extent of every item, from the iloc box.
std::optional<std::map<std::uint32_t, Location>> locations(const Box &iloc)
{
    BoxReader r(iloc.body, iloc.size);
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
        location.extents = extents;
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

// Every item's type, from the iinf box; nullopt when its entries do not hold together, and no more
// than kHeifMostItems read.
struct Items
{
    std::map<std::uint32_t, std::string> types;
    bool tooMany = false;
};

std::optional<Items> itemsOf(const Box &iinf)
{
    BoxReader r(iinf.body, iinf.size);
    const int version = int(r.number(1));
    r.skip(3);
    r.number(version == 0 ? 2 : 4); // the entry count, which the boxes themselves give again
    if (!r.ok())
        return std::nullopt;
    const auto entries = boxesIn(r.here(), r.left());
    if (!entries)
        return std::nullopt;
    Items items;
    if (entries->size() > std::size_t(kHeifMostItems)) {
        items.tooMany = true;
        return items;
    }
    for (const Box &entry : *entries) {
        if (entry.type != "infe")
            continue;
        BoxReader e(entry.body, entry.size);
        const int entryVersion = int(e.number(1));
        e.skip(3);
        if (entryVersion < 2)
            continue; // no item type before version 2
        const auto id = std::uint32_t(e.number(entryVersion == 2 ? 2 : 4));
        e.skip(2); // protection index
        const std::string type = e.type();
        if (!e.ok())
            return std::nullopt;
        items.types[id] = type;
    }
    return items;
}

// The items each item refers to by references of the kind, in order, from the iref box: "dimg" for the
// pictures a derived one is drawn from, "thmb" for the picture a thumbnail is of.
std::optional<std::map<std::uint32_t, std::vector<std::uint32_t>>> referencesOf(const Box &iref, const char *kind)
{
    BoxReader r(iref.body, iref.size);
    const int version = int(r.number(1));
    r.skip(3);
    if (!r.ok())
        return std::nullopt;
    const auto references = boxesIn(r.here(), r.left());
    if (!references)
        return std::nullopt;
    const int idBytes = version == 0 ? 2 : 4;
    std::map<std::uint32_t, std::vector<std::uint32_t>> sources;
    for (const Box &reference : *references) {
        if (reference.type != kind)
            continue;
        BoxReader e(reference.body, reference.size);
        auto &from = sources[std::uint32_t(e.number(idBytes))];
        const std::uint64_t count = e.number(2);
        for (std::uint64_t i = 0; i < count && e.ok(); ++i)
            from.push_back(std::uint32_t(e.number(idBytes)));
        if (!e.ok())
            return std::nullopt;
    }
    return sources;
}

// What the item properties say of each item: its size (ispe), its codec's configuration, and what
// decides whether the game can decode it tile by tile: its transformations in the order they are
// applied, and its colour.
struct ItemProperties
{
    std::int64_t width = -1; // -1: no ispe
    std::int64_t height = -1;
    Box config{};                        // hvcC or av1C; no body if none
    std::vector<std::string> transforms; // irot, imir, clap, as associated
    int rotation = 0;                    // irot's quarter turns anticlockwise
    int mirrorAxis = 0;                  // imir's: 0 top and bottom change places, 1 left and right
    std::optional<Box> nclx;             // a colr box of nclx colour, its body past the colour type
    bool otherColour = false;            // a colr box of another type: an ICC profile
    bool essentialUnknown = false;       // a property marked essential that the game does not read
};

// The associations of one ipma box, taken into found: false if they do not hold together.
bool associate(const Box &ipma, const std::vector<Box> &properties, std::map<std::uint32_t, ItemProperties> &found)
{
    BoxReader r(ipma.body, ipma.size);
    const int version = int(r.number(1));
    const bool wideIndex = (r.number(3) & 1) != 0;
    const std::uint64_t entries = r.number(4);
    for (std::uint64_t i = 0; i < entries && r.ok(); ++i) {
        ItemProperties &item = found[std::uint32_t(r.number(version < 1 ? 2 : 4))];
        const std::uint64_t associations = r.number(1);
        for (std::uint64_t a = 0; a < associations && r.ok(); ++a) {
            const std::uint64_t association = wideIndex ? r.number(2) : r.number(1);
            const bool essential = (association >> (wideIndex ? 15 : 7)) != 0;
            const std::uint64_t index = wideIndex ? association & 0x7FFF : association & 0x7F;
            if (index == 0 || index > properties.size())
                continue;
            const Box &property = properties[std::size_t(index - 1)];
            if (property.type == "irot" || property.type == "imir" || property.type == "clap")
                item.transforms.push_back(property.type);
            if (property.type == "irot" && property.size >= 1)
                item.rotation = property.body[0] & 3;
            else if (property.type == "imir" && property.size >= 1)
                item.mirrorAxis = property.body[0] & 1;
            else if (property.type == "colr" && property.size >= 4) {
                if (std::string(reinterpret_cast<const char *>(property.body), 4) == "nclx")
                    item.nclx = Box{property.type, property.body + 4, property.size - 4};
                else
                    item.otherColour = true;
            } else if (essential && property.type != "ispe" && property.type != "hvcC" && property.type != "av1C"
                       && property.type != "pixi" && property.type != "irot" && property.type != "imir"
                       && property.type != "clap")
                item.essentialUnknown = true;
            if (property.type == "ispe") {
                // Of two sizes, the larger: which one libheif believes is its own affair.
                BoxReader size(property.body, property.size);
                size.skip(4);
                // Held below 2^31 a side, as a canvas's are, so that their products stay within 64 bits.
                item.width = std::max(item.width, std::int64_t(std::min<std::uint64_t>(size.number(4), INT32_MAX)));
                item.height = std::max(item.height, std::int64_t(std::min<std::uint64_t>(size.number(4), INT32_MAX)));
                if (!size.ok())
                    return false;
            } else if (property.type == "hvcC" || property.type == "av1C") {
                item.config = property;
            }
        }
    }
    return r.ok();
}

std::optional<std::map<std::uint32_t, ItemProperties>> propertiesOf(const Box &iprp)
{
    const auto inside = boxesIn(iprp.body, iprp.size);
    if (!inside)
        return std::nullopt;
    const Box *ipco = firstBox(*inside, "ipco");
    std::map<std::uint32_t, ItemProperties> found;
    if (!ipco)
        return found;
    const auto properties = boxesIn(ipco->body, ipco->size);
    if (!properties)
        return std::nullopt;
    // A file may associate properties in more than one ipma box, each of its own version and flags.
    for (const Box &ipma : *inside)
        if (ipma.type == "ipma" && !associate(ipma, *properties, found))
            return std::nullopt;
    return found;
}

// The meta box's body, found among the file's top-level boxes: nullopt if there is none or it does
// not hold together (left for libheif to refuse, as a truncated file); a second meta box (which one
// libheif reads is its own affair, and it could hide a grid from this check) or more top-level boxes
// than any writer makes, damaged.
struct Meta
{
    std::optional<Bytes> body;
    bool damaged = false;
    bool movie = false; // a moov box: an image sequence, which libheif 1.15 does not read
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
        BoxReader r(header, 8);
        std::uint64_t length = r.number(4);
        const std::string type = r.type();
        std::uint64_t headerSize = 8;
        if (length == 1) {
            if (!readExactly(fd, position + 8, header + 8, 8))
                return {};
            BoxReader wide(header + 8, 8);
            length = wide.number(8);
            headerSize = 16;
        } else if (length == 0) {
            length = fileSize - position;
        }
        if (length < headerSize || length > fileSize - position)
            return found.body ? found : Meta{};
        if (type == "moov")
            found.movie = true;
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

// An item's bytes, where its location puts them: in the file, or in the meta box's idat.
ItemBytes bytesOf(int fd, const Location &location, const Box *idat)
{
    return [fd, location, idat](std::uint64_t offset, std::uint8_t *out, std::size_t size) {
        if (offset > location.length || location.length - offset < size)
            return false;
        if (location.method == 0)
            return readExactly(fd, location.offset + offset, out, size);
        if (location.method != 1 || !idat || location.offset > idat->size
            || idat->size - location.offset < location.length)
            return false;
        std::copy_n(idat->body + location.offset + offset, size, out);
        return true;
    };
}

// A derived picture's canvas, from the head of its data: a grid's (version, flags, rows and columns
// less one, then width and height) or an overlay's (version, flags, four fill colour samples, then
// width and height); each side two bytes or, with the flags' lowest bit, four. Its tiles, for a grid.
struct Canvas
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint64_t tiles = 0;
    int rows = 0;
    int columns = 0;
};

std::optional<Canvas> canvasOf(const std::string &type, const ItemBytes &bytes, std::uint64_t length)
{
    std::uint8_t head[18] = {};
    const std::size_t size = std::size_t(std::min<std::uint64_t>(length, type == "grid" ? 12 : 18));
    if (!bytes(0, head, size))
        return std::nullopt;
    BoxReader data(head, size);
    data.skip(1);
    const int sideBytes = (data.number(1) & 1) ? 4 : 2;
    Canvas canvas;
    if (type == "grid") {
        canvas.rows = int(data.number(1)) + 1;
        canvas.columns = int(data.number(1)) + 1;
        canvas.tiles = std::uint64_t(canvas.rows) * std::uint64_t(canvas.columns);
    } else {
        data.skip(8);
    }
    // Held below 2^31 a side, so that the products made of them stay within 64 bits.
    canvas.width = std::int64_t(std::min<std::uint64_t>(data.number(sideBytes), INT32_MAX));
    canvas.height = std::int64_t(std::min<std::uint64_t>(data.number(sideBytes), INT32_MAX));
    return data.ok() ? std::optional(canvas) : std::nullopt;
}

bool isDerived(const std::string &type) { return type == "grid" || type == "iovl"; }

// The kinds of picture libheif 1.15 builds: coded by HEVC or AV1, or derived from such.
bool isBuilt(const std::string &type) { return type == "hvc1" || type == "av01" || isDerived(type) || type == "iden"; }

// The picture a coded item decodes to, against the size it declares.
HeifGridCheck checkCoded(const std::string &type, const ItemProperties &item, const ItemBytes &bytes,
                         std::uint64_t length)
{
    const Box &config = item.config;
    if (!config.body || item.width < 0)
        return HeifGridCheck::Fine; // libheif refuses an image without either
    const CodedSize coded = type == "hvc1" ? hevcCodedSize(config.body, config.size, bytes, length)
                                           : av1CodedSize(config.body, config.size, bytes, length);
    if (coded.damaged)
        return HeifGridCheck::Damaged;
    // libheif 1.15 writes the size of a turned picture as it is shown, not as it is stored, so either
    // way round is the declared size.
    const auto within = [&](std::int64_t width, std::int64_t height) {
        return coded.width <= width + kHeifCodedSlack && coded.height <= height + kHeifCodedSlack;
    };
    if (!within(item.width, item.height) && !within(item.height, item.width))
        return HeifGridCheck::CodedLarger;
    return HeifGridCheck::Fine;
}

using References = std::map<std::uint32_t, std::vector<std::uint32_t>>;

// The boxes of the meta box the checks read. One of each: a second would be read by libheif or by
// this check, not both.
struct MetaBoxes
{
    const Box *iinf = nullptr, *pitm = nullptr, *iloc = nullptr, *iref = nullptr, *iprp = nullptr, *idat = nullptr;
};

std::optional<MetaBoxes> oneOfEach(const std::vector<Box> &boxes)
{
    MetaBoxes found;
    for (const Box &box : boxes) {
        const Box **one = box.type == "iinf" ? &found.iinf
                : box.type == "pitm"         ? &found.pitm
                : box.type == "iloc"         ? &found.iloc
                : box.type == "iref"         ? &found.iref
                : box.type == "iprp"         ? &found.iprp
                : box.type == "idat"         ? &found.idat
                                             : nullptr;
        if (!one)
            continue;
        if (*one)
            return std::nullopt;
        *one = &box;
    }
    return found;
}

// What the meta box says of its items: their types, where their data is, what they refer to, their
// properties. Each box may be missing, and its part is then empty; but a box that is there must hold
// together.
struct Catalogue
{
    Items items;
    std::map<std::uint32_t, Location> where;
    References sources;     // "dimg": the pictures a derived one is drawn from
    References thumbnails;  // "thmb": the picture a thumbnail is of
    References auxiliaries; // "auxl": alpha or depth, of the pictures named
    std::map<std::uint32_t, ItemProperties> properties;
};

std::optional<Catalogue> catalogueOf(const MetaBoxes &meta, Items items)
{
    auto where = meta.iloc ? locations(*meta.iloc) : std::map<std::uint32_t, Location>{};
    auto sources = meta.iref ? referencesOf(*meta.iref, "dimg") : References{};
    auto thumbnails = meta.iref ? referencesOf(*meta.iref, "thmb") : References{};
    auto auxiliaries = meta.iref ? referencesOf(*meta.iref, "auxl") : References{};
    auto properties = meta.iprp ? propertiesOf(*meta.iprp) : std::map<std::uint32_t, ItemProperties>{};
    if (!where || !sources || !thumbnails || !auxiliaries || !properties)
        return std::nullopt;
    return Catalogue{std::move(items),       std::move(*where),       std::move(*sources),
                     std::move(*thumbnails), std::move(*auxiliaries), std::move(*properties)};
}

// The primary picture must be of a kind the game builds; of any other, the file says which. A primary
// picture that is the thumbnail of another gives way to it, whose item is then primary's.
HeifGridCheck checkPrimary(const Box &pitm, const Catalogue &catalogue, HeifGrids &found, std::uint32_t &primaryItem)
{
    BoxReader r(pitm.body, pitm.size);
    const int version = int(r.number(1));
    r.skip(3);
    const auto &types = catalogue.items.types;
    auto primary = types.find(std::uint32_t(r.number(version == 0 ? 2 : 4)));
    if (!r.ok() || primary == types.end())
        return HeifGridCheck::Fine; // libheif refuses a file that names no primary picture
    const auto master = catalogue.thumbnails.find(primary->first);
    if (master != catalogue.thumbnails.end() && !master->second.empty() && types.count(master->second.front()) != 0) {
        found.thumbnailOf = master->second.front();
        primary = types.find(found.thumbnailOf);
    }
    primaryItem = primary->first;
    if (isBuilt(primary->second))
        return HeifGridCheck::Fine;
    found.unbuiltType = primary->second;
    return HeifGridCheck::UnsupportedItem;
}

// A derived picture: its canvas (an iden has none of its own), widest of all taken into found, and the
// pictures it is drawn from.
HeifGridCheck checkDerived(int fd, std::uint32_t id, const std::string &type, const Catalogue &catalogue,
                           const Box *idat, HeifGrids &found)
{
    Canvas canvas;
    if (isDerived(type)) {
        const auto location = catalogue.where.find(id);
        if (location == catalogue.where.end())
            return HeifGridCheck::Damaged;
        const auto read = canvasOf(type, bytesOf(fd, location->second, idat), location->second.length);
        if (!read)
            return HeifGridCheck::Damaged;
        canvas = *read;
        if (canvas.width * canvas.height > found.width * found.height) {
            found.width = canvas.width;
            found.height = canvas.height;
        }
    }
    // A grid's tiles are the pictures it names; every picture a derived one draws on is decoded whole,
    // once for each time it is named.
    const auto named = catalogue.sources.find(id);
    if (named == catalogue.sources.end() || (type == "grid" && named->second.size() != canvas.tiles))
        return HeifGridCheck::Damaged;
    if (type == "grid" && canvas.tiles > std::uint64_t(kHeifMaxTiles))
        return HeifGridCheck::TooMany;
    std::int64_t drawn = 0;
    for (const std::uint32_t source : named->second) {
        // Each a picture libheif builds: it takes one of another kind for one it can (fuzz_heif).
        const auto type = catalogue.items.types.find(source);
        if (type == catalogue.items.types.end())
            return HeifGridCheck::Damaged;
        if (!isBuilt(type->second)) {
            found.unbuiltType = type->second;
            return HeifGridCheck::UnsupportedItem;
        }
        const auto item = catalogue.properties.find(source);
        if (item == catalogue.properties.end() || item->second.width < 0)
            return HeifGridCheck::Damaged;
        drawn += item->second.width * item->second.height;
        if (drawn > kHeifMostDrawnPixels)
            return HeifGridCheck::TooManyDrawnPixels;
    }
    return HeifGridCheck::Fine;
}

// Every item of the catalogue checked as its kind asks: a coded picture against its declared size, a
// derived one by its canvas and sources.
HeifGridCheck checkItems(int fd, const Catalogue &catalogue, const Box *idat, HeifGrids &found)
{
    for (const auto &[id, type] : catalogue.items.types) {
        HeifGridCheck check = HeifGridCheck::Fine;
        if (type == "hvc1" || type == "av01") {
            const auto location = catalogue.where.find(id);
            const auto item = catalogue.properties.find(id);
            if (location != catalogue.where.end() && item != catalogue.properties.end())
                check = checkCoded(type, item->second, bytesOf(fd, location->second, idat), location->second.length);
        } else if (isDerived(type) || type == "iden") {
            check = checkDerived(fd, id, type, catalogue, idat, found);
        }
        if (check != HeifGridCheck::Fine)
            return check;
    }
    return HeifGridCheck::Fine;
}

// Exif's orientation for an item's rotation and mirror, the rotation applied first; 0 for a mirror
// before the rotation, which the game leaves to libheif.
int orientationOf(const ItemProperties &item)
{
    const auto &t = item.transforms;
    const auto rotation = std::find(t.begin(), t.end(), "irot");
    const auto mirror = std::find(t.begin(), t.end(), "imir");
    if (rotation != t.end() && mirror != t.end() && mirror < rotation)
        return 0;
    // By quarter turns anticlockwise, then no mirror, a mirror of axis 0 (top and bottom change
    // places, as HEIF's second edition words it and libheif and phones read it), of axis 1 (left
    // and right).
    static constexpr int kExif[4][3] = {{1, 4, 2}, {8, 5, 7}, {3, 2, 4}, {6, 7, 5}};
    return kExif[rotation != t.end() ? item.rotation : 0][mirror != t.end() ? 1 + item.mirrorAxis : 0];
}

// An HEVC or AV1 item the game can decode on its own: its data in one piece of the file, its
// configuration.
bool isPlainCoded(const Catalogue &catalogue, std::uint32_t id, const std::string &codedType)
{
    const auto type = catalogue.items.types.find(id);
    const auto location = catalogue.where.find(id);
    const auto item = catalogue.properties.find(id);
    return type != catalogue.items.types.end() && type->second == codedType && location != catalogue.where.end()
            && location->second.method == 0 && location->second.extents == 1 && location->second.length > 0
            && item != catalogue.properties.end() && item->second.config.body
            && item->second.config.type == (codedType == "hvc1" ? "hvcC" : "av1C") && !item->second.essentialUnknown;
}

// The primary picture as tiles the game decodes itself, or nothing when it is of another kind or
// libheif has more to do than decode and lay out its tiles. Each tile's data lies inside the file,
// so that no more is ever set aside for it than the file holds.
std::optional<HeifTiles> tilesOf(int fd, const Catalogue &catalogue, std::uint32_t primary, const Box *idat)
{
    struct stat info = {};
    if (fstat(fd, &info) != 0 || info.st_size <= 0)
        return std::nullopt;
    const auto fileSize = std::uint64_t(info.st_size);
    const auto type = catalogue.items.types.find(primary);
    const auto item = catalogue.properties.find(primary);
    if (type == catalogue.items.types.end() || item == catalogue.properties.end() || item->second.essentialUnknown)
        return std::nullopt;
    const ItemProperties &picture = item->second;
    if (std::find(picture.transforms.begin(), picture.transforms.end(), "clap") != picture.transforms.end())
        return std::nullopt;
    for (const auto &[auxiliary, of] : catalogue.auxiliaries)
        if (std::find(of.begin(), of.end(), primary) != of.end())
            return std::nullopt; // an alpha, which libheif joins to the picture
    HeifTiles tiles;
    tiles.orientation = orientationOf(picture);
    if (tiles.orientation == 0)
        return std::nullopt;
    if (picture.nclx) {
        BoxReader colour(picture.nclx->body, picture.nclx->size);
        tiles.primaries = int(colour.number(2));
        tiles.transfer = int(colour.number(2));
        tiles.matrix = int(colour.number(2));
        tiles.fullRange = (colour.number(1) & 0x80) != 0;
        tiles.colourBox = true;
        if (!colour.ok())
            return std::nullopt;
    }
    std::vector<std::uint32_t> ids;
    if (type->second == "hvc1" || type->second == "av01") {
        // One tile, of the size it decodes to: libheif writes a turned picture's size as shown. A
        // picture of one tile is held whole while it is decoded: past kHeifMostTilePixels, libheif
        // has it, and its bound on memory.
        if (picture.width <= 0 || picture.height <= 0 || picture.width * picture.height > kHeifMostTilePixels)
            return std::nullopt;
        ids = {primary};
        tiles.columns = tiles.rows = 1;
    } else if (type->second == "grid") {
        const auto location = catalogue.where.find(primary);
        const auto named = catalogue.sources.find(primary);
        if (location == catalogue.where.end() || named == catalogue.sources.end())
            return std::nullopt;
        const auto canvas = canvasOf("grid", bytesOf(fd, location->second, idat), location->second.length);
        if (!canvas || canvas->tiles != named->second.size())
            return std::nullopt;
        ids = named->second;
        tiles.columns = canvas->columns;
        tiles.rows = canvas->rows;
        tiles.width = int(canvas->width);
        tiles.height = int(canvas->height);
    } else {
        return std::nullopt;
    }
    const ItemProperties *first = nullptr;
    const auto firstType = catalogue.items.types.find(ids.front());
    if (firstType == catalogue.items.types.end())
        return std::nullopt;
    const std::string coded = firstType->second;
    tiles.codec = coded == "av01" ? HeifTiles::Codec::Av1 : HeifTiles::Codec::Hevc;
    for (const std::uint32_t id : ids) {
        if ((coded != "hvc1" && coded != "av01") || !isPlainCoded(catalogue, id, coded))
            return std::nullopt;
        const ItemProperties &tile = catalogue.properties.at(id);
        if (!first)
            first = &tile;
        // Each tile as the first: of its size, coded alike, with nothing of its own to turn (a picture
        // of one tile turns as the picture).
        if (tile.width != first->width || tile.height != first->height || (id != primary && !tile.transforms.empty())
            || tile.config.size != first->config.size
            || !std::equal(tile.config.body, tile.config.body + tile.config.size, first->config.body))
            return std::nullopt;
        const Location &where = catalogue.where.at(id);
        if (where.length > fileSize || where.offset > fileSize - where.length)
            return std::nullopt;
        tiles.tiles.push_back({where.offset, where.length});
    }
    tiles.config.assign(first->config.body, first->config.body + first->config.size);
    if (tiles.columns > 1 || tiles.rows > 1) {
        tiles.tileWidth = int(first->width);
        tiles.tileHeight = int(first->height);
        if (tiles.tileWidth <= 0 || tiles.tileHeight <= 0 || tiles.width <= 0 || tiles.height <= 0
            || std::int64_t(tiles.columns) * tiles.tileWidth < tiles.width
            || std::int64_t(tiles.rows) * tiles.tileHeight < tiles.height)
            return std::nullopt;
    }
    return tiles;
}

} // namespace

HeifGrids checkHeifGrids(int fd)
{
    HeifGrids found;
    const auto fail = [&](HeifGridCheck check) {
        found.check = check;
        return found;
    };
    // A file whose boxes this cannot follow is left for libheif to refuse: only what it finds is
    // judged here.
    const Meta top = metaOf(fd);
    if (top.damaged)
        return fail(HeifGridCheck::Damaged);
    const std::optional<Bytes> &meta = top.body;
    if (!meta && top.movie)
        return fail(HeifGridCheck::SequenceOnly);
    if (!meta || meta->size() < 4)
        return found;
    const auto boxes = boxesIn(meta->data() + 4, meta->size() - 4); // after the full box's version and flags
    if (!boxes)
        return found;
    const auto one = oneOfEach(*boxes);
    if (!one)
        return fail(HeifGridCheck::Damaged);
    if (!one->iinf)
        return found;
    auto items = itemsOf(*one->iinf);
    if (!items)
        return fail(HeifGridCheck::Damaged);
    if (items->tooMany)
        return fail(HeifGridCheck::TooManyItems);
    const auto catalogue = catalogueOf(*one, std::move(*items));
    if (!catalogue)
        return fail(HeifGridCheck::Damaged);
    std::uint32_t primary = 0;
    if (one->pitm)
        if (const HeifGridCheck check = checkPrimary(*one->pitm, *catalogue, found, primary);
            check != HeifGridCheck::Fine)
            return fail(check);
    if (const HeifGridCheck check = checkItems(fd, *catalogue, one->idat, found); check != HeifGridCheck::Fine)
        return fail(check);
    if (primary != 0)
        found.tiles = tilesOf(fd, *catalogue, primary, one->idat);
    return found;
}
