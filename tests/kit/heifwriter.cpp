// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heifwriter.h"

#include <QtEndian>

#include <map>

namespace {

QByteArray be(quint64 value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        out[i] = char(value & 0xFF);
    return out;
}

QByteArray box(const char *type, const QByteArray &body) { return be(quint64(body.size()) + 8, 4) + type + body; }

QByteArray fullBox(const char *type, int version, quint32 flags, const QByteArray &body)
{
    return box(type, be(quint64(version), 1) + be(flags, 3) + body);
}

// The boxes of a span, by type: their bodies, in order.
std::multimap<QByteArray, QByteArray> boxesOf(const QByteArray &data)
{
    std::multimap<QByteArray, QByteArray> found;
    for (qsizetype at = 0; at + 8 <= data.size();) {
        const auto size = qsizetype(qFromBigEndian<quint32>(data.constData() + at));
        if (size < 8 || at + size > data.size())
            break;
        found.emplace(data.mid(at + 4, 4), data.mid(at + 8, size - 8));
        at += size;
    }
    return found;
}

QByteArray only(const std::multimap<QByteArray, QByteArray> &boxes, const char *type)
{
    const auto it = boxes.find(type);
    return it == boxes.end() ? QByteArray() : it->second;
}

} // namespace

QByteArray ispeBox(QSize size)
{
    return fullBox("ispe", 0, 0, be(quint64(size.width()), 4) + be(quint64(size.height()), 4));
}

CodedPicture codedPicture(const QImage &picture, HeifCodec codec)
{
    // libheif's file of one picture: the configuration from its properties, the data from where iloc
    // puts its one extent.
    const QByteArray file = heifPicture(picture, codec);
    const QByteArray meta = only(boxesOf(file), "meta").mid(4);
    const auto inMeta = boxesOf(meta);
    const QByteArray properties = only(boxesOf(only(inMeta, "iprp")), "ipco");
    const char *configType = codec == HeifCodec::Hevc ? "hvcC" : "av1C";
    const QByteArray config = only(boxesOf(properties), configType);
    const QByteArray iloc = only(inMeta, "iloc");
    // libheif writes iloc version 0 or 1 with four-byte offsets and lengths, one extent an item; its
    // first item is the picture.
    const int version = quint8(iloc[0]);
    const int sizes = qFromBigEndian<quint16>(iloc.constData() + 4);
    qsizetype at = 8 + 2 + (version >= 1 ? 2 : 0) + 2;
    const int offsetBytes = sizes >> 12, lengthBytes = (sizes >> 8) & 0xF, baseBytes = (sizes >> 4) & 0xF;
    const int indexBytes = version >= 1 ? sizes & 0xF : 0;
    const auto number = [&](int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | quint8(iloc[at++]);
        return value;
    };
    const quint64 base = number(baseBytes);
    at += 2 + indexBytes; // the extent count, 1, and its index
    const quint64 offset = base + number(offsetBytes);
    const quint64 length = number(lengthBytes);
    CodedPicture coded;
    coded.codec = codec;
    coded.config = box(configType, config);
    coded.data = file.mid(qsizetype(offset), qsizetype(length));
    coded.size = picture.size();
    return coded;
}

HeifItem codedItem(const CodedPicture &picture, QSize declared)
{
    return {picture.codec == HeifCodec::Hevc ? "hvc1" : "av01",
            picture.data,
            {picture.config, ispeBox(declared.isValid() ? declared : picture.size)},
            {},
            false};
}

HeifItem gridItem(int rows, int columns, QSize canvas, const QList<quint32> &sources, QSize declared)
{
    const bool wide = canvas.width() > 0xFFFF || canvas.height() > 0xFFFF;
    const QByteArray data = be(0, 1) + be(wide ? 1 : 0, 1) + be(quint64(rows - 1), 1) + be(quint64(columns - 1), 1)
            + be(quint64(canvas.width()), wide ? 4 : 2) + be(quint64(canvas.height()), wide ? 4 : 2);
    return {"grid", data, {ispeBox(declared)}, sources, true};
}

HeifItem overlayItem(QSize canvas, const QList<quint32> &sources, QSize declared)
{
    const bool wide = canvas.width() > 0xFFFF || canvas.height() > 0xFFFF;
    QByteArray data = be(0, 1) + be(wide ? 1 : 0, 1) + be(0xFFFF, 2).repeated(4)
            + be(quint64(canvas.width()), wide ? 4 : 2) + be(quint64(canvas.height()), wide ? 4 : 2);
    data += be(0, wide ? 4 : 2).repeated(2 * sources.size());
    return {"iovl", data, {ispeBox(declared)}, sources, true};
}

QByteArray phoneGridHeic(const QImage &stored, int tileSide, int orientation, HeifCodec codec)
{
    const int columns = (stored.width() + tileSide - 1) / tileSide;
    const int rows = (stored.height() + tileSide - 1) / tileSide;
    QList<HeifItem> tiles;
    QList<quint32> sources;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            tiles << codedItem(codedPicture(stored.copy(column * tileSide, row * tileSide, tileSide, tileSide), codec));
            sources << quint32(2 + tiles.size() - 1);
        }
    HeifItem grid = gridItem(rows, columns, stored.size(), sources, stored.size());
    // Quarter turns anticlockwise, then the mirror's axis (0: top and bottom change places, 1: left
    // and right), or none.
    static constexpr int kTurns[9] = {0, 0, 0, 2, 0, 1, 3, 1, 1};
    static constexpr int kMirror[9] = {-1, -1, 1, -1, 0, 0, -1, 1, -1};
    const int o = orientation >= 1 && orientation <= 8 ? orientation : 1;
    if (kTurns[o] != 0)
        grid.properties << box("irot", QByteArray(1, char(kTurns[o])));
    if (kMirror[o] >= 0)
        grid.properties << box("imir", QByteArray(1, char(kMirror[o])));
    return heifOfItems(QList<HeifItem>{grid} + tiles, codec);
}

QByteArray heifOfItems(const QList<HeifItem> &items, HeifCodec codec)
{
    const QByteArray brand = codec == HeifCodec::Hevc ? "heic" : "avif";
    const QByteArray ftyp = box("ftyp", brand + be(0, 4) + "mif1" + brand);
    // The properties, each written once and numbered from 1 in the order first met.
    QList<QByteArray> properties;
    QByteArray infe, dimg, associations, idat, mdat;
    std::map<QByteArray, qsizetype> dataAt;  // items sharing their data share its bytes
    QList<std::pair<int, qsizetype>> places; // construction method, offset
    for (int i = 0; i < items.size(); ++i) {
        const HeifItem &item = items[i];
        const quint32 id = quint32(i + 1);
        infe += fullBox("infe", 2, 0, be(id, 2) + be(0, 2) + item.type + QByteArray(1, '\0'));
        if (!item.sources.isEmpty()) {
            QByteArray to;
            for (const quint32 source : item.sources)
                to += be(source, 2);
            dimg += box("dimg", be(id, 2) + be(quint64(item.sources.size()), 2) + to);
        }
        if (item.thumbnailOf != 0)
            dimg += box("thmb", be(id, 2) + be(1, 2) + be(item.thumbnailOf, 2));
        QByteArray indexes;
        for (const QByteArray &property : item.properties) {
            qsizetype index = properties.indexOf(property);
            if (index < 0) {
                properties.append(property);
                index = properties.size() - 1;
            }
            const bool essential = property.mid(4, 4) != "ispe";
            indexes += be(quint64(index + 1) | (essential ? 0x80 : 0), 1);
        }
        associations += be(id, 2) + be(quint64(item.properties.size()), 1) + indexes;
        if (item.inIdat) {
            places.append({1, idat.size()});
            idat += item.data;
        } else {
            const auto [shared, fresh] = dataAt.emplace(item.data, mdat.size());
            if (fresh)
                mdat += item.data;
            places.append({0, shared->second});
        }
    }
    const auto metaWith = [&](qsizetype mdatAt) {
        QByteArray iloc = be(0x4400, 2) + be(quint64(items.size()), 2);
        for (int i = 0; i < items.size(); ++i) {
            const auto [method, offset] = places[i];
            iloc += be(quint64(i + 1), 2) + be(quint64(method), 2) + be(0, 2) + be(1, 2)
                    + be(quint64(method == 0 ? mdatAt + offset : offset), 4) + be(quint64(items[i].data.size()), 4);
        }
        const QByteArray hdlr = fullBox("hdlr", 0, 0, be(0, 4) + "pict" + be(0, 12) + QByteArray(1, '\0'));
        const QByteArray ipma = fullBox("ipma", 0, 0, be(quint64(items.size()), 4) + associations);
        QByteArray body = hdlr + fullBox("pitm", 0, 0, be(1, 2))
                + fullBox("iinf", 0, 0, be(quint64(items.size()), 2) + infe)
                + box("iprp", box("ipco", properties.join()) + ipma) + fullBox("iloc", 1, 0, iloc);
        if (!dimg.isEmpty())
            body += fullBox("iref", 0, 0, dimg);
        if (!idat.isEmpty())
            body += box("idat", idat);
        return fullBox("meta", 0, 0, body);
    };
    const qsizetype mdatAt = ftyp.size() + metaWith(0).size() + 8;
    return ftyp + metaWith(mdatAt) + box("mdat", mdat);
}

QByteArray heifSequenceOnly()
{
    // A movie header of version 0, all zero but for its time scale: no reader of stills goes into it.
    const QByteArray movieHeader = fullBox("mvhd", 0, 0, be(0, 8) + be(1000, 4) + be(0, 4) + QByteArray(80, '\0'));
    return box("ftyp", QByteArray("msf1") + be(0, 4) + "msf1hevciso8") + box("moov", movieHeader)
            + box("mdat", QByteArray(64, '\0'));
}
