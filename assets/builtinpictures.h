// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures as the game carries them: decoded when the game is built, kept uncompressed
// among its resources, and shown straight from the program's own memory. Opening a window then
// loads no image plugin, decodes nothing and copies no pixels.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

// What precedes the pixels; the rows follow without padding, four bytes a pixel, in the machine's
// own byte order (the build decodes for the machine it builds on).
struct BuiltinPictureHeader
{
    char magic[4];
    quint32 width;
    quint32 height;
    quint32 format; // QImage::Format_RGB32, or Format_ARGB32_Premultiplied for a picture with transparency
};
inline constexpr char kBuiltinPictureMagic[4] = {'T', 'R', 'V', 'P'};

// The asset's resource among the decoded pictures: "thumbnailA.jpg" is kept as ":/decoded/thumbnailA.jpg".
inline QString builtinPicturePath(const QString &asset) { return QStringLiteral(":/decoded/") + asset; }

// The decoded picture of an asset, named as in assets/ ("pictureA/tile01.jpg"); a null image if the
// game was built without it.
QImage builtinImage(const QString &asset);

// The same, as a pixmap for a window to draw: it still shares the program's memory.
inline QPixmap builtinPixmap(const QString &asset) { return QPixmap::fromImage(builtinImage(asset)); }

// The emblem drawn at four times its size, the largest drawing of it there is.
inline const QString kLargestEmblem = QStringLiteral("emblem@4x.jpg");
inline constexpr int kLargestEmblemScale = 4;

// Qt's name for an asset drawn at twice the resolution: "emblem.jpg" is drawn again as "emblem@2x.jpg".
inline QString assetAt2x(const QString &asset)
{
    const qsizetype dot = asset.lastIndexOf(QLatin1Char('.'));
    return asset.left(dot) + QStringLiteral("@2x") + asset.mid(dot);
}

// The asset for a screen of device pixel ratio dpr, as a pixmap of that ratio whose size in logical
// pixels is the 1x picture's (at least; never a pixel short). Up to 1 it is the 1x picture itself;
// above, the 2x one, drawn from the same drawing, scaled smoothly to dpr times the logical size
// where dpr is not exactly 2. An asset drawn at 1x only is enlarged smoothly instead.
QPixmap builtinPixmap(const QString &asset, qreal dpr);
