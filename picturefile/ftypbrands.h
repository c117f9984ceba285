// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The brands an ISO media file's first box, ftyp, lists: what tells a HEIF file and its codec.
#pragma once

#include <QByteArray>
#include <QList>

struct PictureFormat;

// The most of a file's start that its ftyp box is read from: room for 28 brands, more than any
// camera or encoder lists.
inline constexpr qsizetype kFtypBytes = 128;

// The compatible brands of the ftyp box that start opens with, in the box's order; none when start
// opens with no ftyp box that holds together.
QList<QByteArray> compatibleBrands(const QByteArray &start);

// Whether brand is one of the generic image-file brands (mif1, mif2, msf1), which say a file is HEIF
// but not which codec it holds.
bool isGenericImageBrand(const QByteArray &brand);

// The format of formats that the brands name, where the file's major brand named none: the first
// brand that tells the codec (heic, avif), else the first generic one; none when no brand is a
// format's. A format names a brand by its signature "ftyp" and the brand, at the file's fifth byte.
const PictureFormat *formatOfBrands(const QList<QByteArray> &brands, const QList<PictureFormat> &formats);
