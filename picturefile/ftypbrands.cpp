// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftypbrands.h"

#include "pictureformats.h"

#include <QtEndian>

// Cuts the brands out of a file's opening bytes as four-byte strings, then matches that list
// against the signatures of the given formats, without going back to the file.
QList<QByteArray> compatibleBrands(const QByteArray &start)
{
    // Its size, "ftyp", the major brand, the minor version, then four bytes a compatible brand.
    constexpr qsizetype kHeader = 16;
    if (start.size() < kHeader || start.mid(4, 4) != "ftyp")
        return {};
    const auto size = qsizetype(qFromBigEndian<quint32>(start.constData()));
    // A size of 24 holds two brands, (24 - 16) / 4; the special sizes 0 and 1 are refused here
    // too.
    if (size < kHeader || (size - kHeader) % 4 != 0)
        return {};
    QList<QByteArray> brands;
    // With 30 bytes of a 32-byte box, brands are read at 16, 20 and 24; the last two bytes are
    // dropped.
    for (qsizetype at = kHeader; at + 4 <= std::min(size, start.size()); at += 4)
        brands << start.mid(at, 4);
    return brands;
}

bool isGenericImageBrand(const QByteArray &brand) { return brand == "mif1" || brand == "mif2" || brand == "msf1"; }

const PictureFormat *formatOfBrands(const QList<QByteArray> &brands, const QList<PictureFormat> &formats)
{
    // Points into formats, so the caller's list must outlive the result.
    const PictureFormat *generic = nullptr;
    for (const QByteArray &brand : brands)
        for (const PictureFormat &format : formats)
            for (const Signature &signature : format.signatures) {
                if (signature.offset != 4 || signature.bytes != "ftyp" + brand)
                    continue;
                if (!isGenericImageBrand(brand))
                    return &format;
                if (!generic)
                    generic = &format;
            }
    return generic;
}
