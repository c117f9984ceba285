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
    m_corner = QImage(shape.size.boundedTo(m_shown), shape.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (m_corner.isNull())
        return false;
    // Pixels no row gives (outside a GIF's frame) stay see-through; an opaque picture's rows cover
    // every pixel.
    if (!shape.opaque)
        m_corner.fill(Qt::transparent);
    m_argb.resize(std::size_t(m_corner.width()));
    return true;
}

void CornerSink::addRow(const PixelRow &row)
{
    if (!wantsRow(row.y))
        return;
    // The pixels that land inside the corner: from the first, as far as the corner's right edge.
    const int reaching = row.firstX < m_corner.width()
            ? std::min(row.count, (m_corner.width() - row.firstX + row.stepX - 1) / row.stepX)
            : 0;
    if (reaching <= 0)
        return;
    toArgb(row, 0, reaching, m_argb.data());
    auto *out = reinterpret_cast<QRgb *>(m_corner.scanLine(row.y));
    for (int i = 0; i < reaching; ++i)
        out[row.firstX + i * row.stepX] = m_argb[std::size_t(i)];
}
