// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels as a decoder's sink keeps them, before anything of Qt's drawing is needed: the decoder
// process makes them with no more of Qt than its core, and the game makes them into a QImage.
#pragma once

#include <QRgb>
#include <QSize>

#include <algorithm>
#include <cstddef>
#include <vector>

// Four bytes a pixel, QRgb's, rows one after the other: the bytes of QImage's RGB32, ARGB32 or
// ARGB32_Premultiplied, as alpha says.
struct Pixels
{
    enum class Alpha { Opaque, Straight, Premultiplied };

    QSize size;
    Alpha alpha = Alpha::Opaque;
    std::vector<QRgb> data;

    Pixels() = default;
    // Every pixel transparent black: what no row gives stays see-through.
    Pixels(QSize size, Alpha alpha)
        : size(size)
        , alpha(alpha)
        , data(std::size_t(std::max(size.width(), 0)) * std::size_t(std::max(size.height(), 0)), 0)
    { }

    bool isNull() const { return size.isEmpty(); }
    QRgb *row(int y) { return data.data() + std::size_t(y) * std::size_t(size.width()); }
    const QRgb *row(int y) const { return data.data() + std::size_t(y) * std::size_t(size.width()); }
};

// Whether none of count pixels is see-through: premultiplied, they are then already opaque ones, which
// a window draws fastest.
inline bool allOpaque(const QRgb *pixels, std::size_t count)
{
    return std::all_of(pixels, pixels + count, [](QRgb p) { return qAlpha(p) == 255; });
}

inline Pixels opaqueIfItIs(Pixels pixels)
{
    if (pixels.alpha == Pixels::Alpha::Premultiplied && allOpaque(pixels.data.data(), pixels.data.size()))
        pixels.alpha = Pixels::Alpha::Opaque;
    return pixels;
}
