// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as phones and the web save them, made by the formats' own encoders: HEIC (HEVC) and AVIF
// (AV1) by libheif, WebP by libwebp.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

enum class HeifCodec { Hevc, Av1 };

// The picture as a HEIF file's primary image, stored as a camera held sideways stores it and marked
// with the rotation and mirror (irot, imir) of Exif's orientation 1 to 8 that turn it upright; with
// its alpha, when the picture has one. Empty if the encoder is missing.
QByteArray heifPicture(const QImage &picture, HeifCodec codec, int orientation = 1, int quality = 90);

// How a picture's samples code its light: the SDR picture itself at ten bits, or as an HDR photo saves
// it, in BT.2020's primaries with its white at the SDR white of 203 nits, in PQ or HLG light.
enum class HeifLight { Sdr10Bits, Pq, Hlg };

// The SDR picture as a 10-bit HEIF of that light, marked so by its nclx colour box. Empty if the
// encoder takes no 10-bit pictures.
QByteArray heifPicture10Bits(const QImage &picture, HeifCodec codec, HeifLight light);

// The picture as a WebP, lossy or lossless, with an Exif chunk recording orientation when it is 1 to 8.
QByteArray webpPicture(const QImage &picture, bool lossless = false, int orientation = 0);

// An animated WebP of the frames, each shown for a tenth of a second.
QByteArray animatedWebp(const QList<QImage> &frames);
