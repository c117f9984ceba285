// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtinpictures.h"

#include <QResource>

#include <cmath>
#include <cstring>
#include <optional>

// rcc writes the decoded pictures into object files of their own, which a static library's link
// keeps only when the program names them; naming them here keeps them wherever the pictures are read.
static void registerDecodedPictures()
{
    Q_INIT_RESOURCE(decoded);
    Q_INIT_RESOURCE(decoded2x);
}

namespace {

// The decoded picture of an asset as the resource holds it: its header, checked, and where its pixels
// are; nothing when the game was built without it.
struct Decoded
{
    BuiltinPictureHeader header;
    const uchar *pixels;
};

std::optional<Decoded> decodedResource(const QString &asset)
{
    static const bool registered = (registerDecodedPictures(), true);
    Q_UNUSED(registered);
    const QResource resource(builtinPicturePath(asset));
    BuiltinPictureHeader header{};
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < qint64(sizeof header))
        return std::nullopt;
    std::memcpy(&header, resource.data(), sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    if (std::memcmp(header.magic, kBuiltinPictureMagic, sizeof header.magic) != 0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || header.width == 0
        || header.height == 0 || resource.size() != qint64(sizeof header) + qint64(header.width) * header.height * 4)
        return std::nullopt;
    return Decoded{header, resource.data() + sizeof header};
}

// QImage reads its pixels a word at a time; should the resource compiler ever place them off a word
// boundary, the picture gets memory of its own.
bool aligned(const uchar *pixels) { return reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0; }

// The 2x picture told the screen's ratio, its pixels still the program's own memory. Telling an image
// its ratio detaches it, and an image on memory it was told is read-only detaches by copying every
// pixel: at 200 % that copied each tile as the board opened, a tenth of the time it takes. So the
// image is made on the pixels as if they could be written; nothing draws into a built-in picture.
QImage builtinImageAtRatio(const QString &asset, qreal dpr)
{
    const std::optional<Decoded> decoded = decodedResource(asset);
    if (!decoded)
        return {};
    const int width = int(decoded->header.width);
    const int height = int(decoded->header.height);
    const auto format = static_cast<QImage::Format>(decoded->header.format);
    QImage image = aligned(decoded->pixels)
            ? QImage(const_cast<uchar *>(decoded->pixels), width, height, width * 4, format)
            : QImage(decoded->pixels, width, height, width * 4, format).copy();
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace

QImage builtinImage(const QString &asset)
{
    const std::optional<Decoded> decoded = decodedResource(asset);
    if (!decoded)
        return {};
    const QImage shared(decoded->pixels, int(decoded->header.width), int(decoded->header.height),
                        int(decoded->header.width) * 4, static_cast<QImage::Format>(decoded->header.format));
    return aligned(decoded->pixels) ? shared : shared.copy();
}

QPixmap builtinPixmap(const QString &asset, qreal dpr)
{
    const QImage logical = builtinImage(asset);
    if (dpr <= 1 || logical.isNull())
        return QPixmap::fromImage(logical);
    const QSize wanted(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)));
    QImage master = builtinImageAtRatio(assetAt2x(asset), dpr);
    if (master.size() == wanted)
        return QPixmap::fromImage(master);
    if (master.isNull())
        master = logical;
    QPixmap pixmap = QPixmap::fromImage(master.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}
