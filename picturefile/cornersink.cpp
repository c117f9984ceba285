// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cornersink.h"

#include <algorithm>

CornerSink::CornerSink(QSize shown)
    : m_shown(shown)
{ }

bool CornerSink::start(const PictureShape &shape)
{
    m_width = shape.size.width();
    // Pixels no row gives (outside a GIF's frame) stay see-through; an opaque picture's rows cover
    // every pixel.
    m_corner = Pixels(shape.size.boundedTo(m_shown), shape.opaque ? Pixels::Alpha::Opaque : Pixels::Alpha::Straight);
    m_argb.resize(std::size_t(m_corner.size.width()));
    return true;
}

void CornerSink::addRow(const PixelRow &row)
{
    if (!wantsRow(row.y))
        return;
    // The pixels that land inside the corner: from the first, as far as the corner's right edge.
    const int width = m_corner.size.width();
    const int reaching = row.firstX < width ? std::min(row.count, (width - row.firstX + row.stepX - 1) / row.stepX) : 0;
    if (reaching <= 0)
        return;
    toArgb(row, 0, reaching, m_argb.data());
    QRgb *out = m_corner.row(row.y);
    for (int i = 0; i < reaching; ++i)
        out[row.firstX + i * row.stepX] = m_argb[std::size_t(i)];
}
