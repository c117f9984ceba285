// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtinpictures.h"

#include <QResource>

#include <cmath>
#include <cstring>

QImage builtinImage(const QString &asset)
{
    const QResource resource(builtinPicturePath(asset));
    BuiltinPictureHeader header{};
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < qint64(sizeof header))
        return {};
    std::memcpy(&header, resource.data(), sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    if (std::memcmp(header.magic, kBuiltinPictureMagic, sizeof header.magic) != 0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || header.width == 0
        || header.height == 0 || resource.size() != qint64(sizeof header) + qint64(header.width) * header.height * 4)
        return {};

    const uchar *pixels = resource.data() + sizeof header;
    const QImage shared(pixels, int(header.width), int(header.height), int(header.width) * 4, format);
    // QImage reads its pixels a word at a time; should the resource compiler ever place them off a
    // word boundary, the picture gets memory of its own.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return shared.copy();
    return shared;
}

QPixmap builtinPixmap(const QString &asset, qreal dpr)
{
    const QImage logical = builtinImage(asset);
    if (dpr <= 1 || logical.isNull())
        return QPixmap::fromImage(logical);
    QImage master = builtinImage(assetAt2x(asset));
    if (master.isNull())
        master = logical;
    const QSize wanted(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)));
    if (master.size() != wanted)
        master = master.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(master);
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}
