// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "squarescaler.h"

#include <algorithm>
#include <cmath>

namespace {

// A picture with no pixel left see-through is kept without alpha, which a window draws fastest.
QImage opaqueIfItIs(const QImage &premultiplied)
{
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        if (!std::all_of(row, row + premultiplied.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return premultiplied;
    }
    return premultiplied.convertToFormat(QImage::Format_RGB32);
}

} // namespace

SquareScaler::SquareScaler(int side)
    : m_side(side)
{ }

SquareScaler::Share SquareScaler::shareOf(int position) const
{
    // Pixel position of the square covers [position, position + 1); in the output, shrunk by
    // side / crop (at most 1), that is less than a pixel wide, so it falls on one output pixel or two.
    const double scale = double(m_side) / m_crop;
    const double from = position * scale;
    const double to = (position + 1) * scale;
    const int first = std::min(int(from), m_side - 1);
    const double boundary = first + 1;
    if (to <= boundary || first + 1 >= m_side)
        return {first, float(std::min(to, boundary) - from), 0.0f};
    return {first, float(boundary - from), float(to - boundary)};
}

bool SquareScaler::start(QSize picture)
{
    m_crop = std::min(picture.width(), picture.height());
    m_left = (picture.width() - m_crop) / 2;
    m_top = (picture.height() - m_crop) / 2;
    m_enlarge = m_crop < m_side;
    if (m_enlarge) {
        m_kept = QImage(m_crop, m_crop, QImage::Format_ARGB32);
        if (m_kept.isNull())
            return false;
        m_kept.fill(Qt::transparent);
        return true;
    }
    m_sums.assign(std::size_t(m_side) * std::size_t(m_side) * 4, 0.0f);
    m_row.assign(std::size_t(m_side) * 4, 0.0f);
    m_columns.resize(std::size_t(m_crop));
    for (int x = 0; x < m_crop; ++x)
        m_columns[std::size_t(x)] = shareOf(x);
    return true;
}

void SquareScaler::addPixels(int y, const QRgb *pixels, int firstX, int stepX, int count)
{
    if (!wantsRow(y))
        return;
    const int row = y - m_top;
    if (m_enlarge) {
        auto *out = reinterpret_cast<QRgb *>(m_kept.scanLine(row));
        for (int i = 0; i < count; ++i) {
            const int x = firstX + i * stepX - m_left;
            if (x >= 0 && x < m_crop)
                out[x] = pixels[i];
        }
        return;
    }

    // Across first, into one row of output pixels; then that row into the one or two output rows
    // this row of the picture covers.
    std::fill(m_row.begin(), m_row.end(), 0.0f);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const int x = firstX + i * stepX - m_left;
        if (x < 0)
            continue;
        if (x >= m_crop)
            break;
        const QRgb p = pixels[i];
        const float alpha = float(qAlpha(p));
        if (alpha == 0)
            continue;
        const float k = alpha / 255.0f;
        const float channels[4] = {qBlue(p) * k, qGreen(p) * k, qRed(p) * k, alpha};
        const Share &share = m_columns[std::size_t(x)];
        float *out = &m_row[std::size_t(share.first) * 4];
        for (int c = 0; c < 4; ++c)
            out[c] += channels[c] * share.weight;
        if (share.rest > 0)
            for (int c = 0; c < 4; ++c)
                out[4 + c] += channels[c] * share.rest;
        any = true;
    }
    if (!any)
        return;
    const Share share = shareOf(row);
    const auto addInto = [&](int outputRow, float weight) {
        float *sums = &m_sums[std::size_t(outputRow) * std::size_t(m_side) * 4];
        for (std::size_t i = 0; i < m_row.size(); ++i)
            sums[i] += m_row[i] * weight;
    };
    addInto(share.first, share.weight);
    if (share.rest > 0)
        addInto(share.first + 1, share.rest);
}

QImage SquareScaler::result() const
{
    if (m_crop == 0)
        return {};
    if (m_enlarge)
        return opaqueIfItIs(m_kept.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    .scaled(m_side, m_side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QImage square(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
    if (square.isNull())
        return {};
    const auto level = [](float sum) { return std::clamp(int(std::lround(sum)), 0, 255); };
    for (int y = 0; y < m_side; ++y) {
        const float *sums = &m_sums[std::size_t(y) * std::size_t(m_side) * 4];
        auto *out = reinterpret_cast<QRgb *>(square.scanLine(y));
        for (int x = 0; x < m_side; ++x, sums += 4) {
            const int alpha = level(sums[3]);
            out[x] = qRgba(std::min(level(sums[2]), alpha), std::min(level(sums[1]), alpha),
                           std::min(level(sums[0]), alpha), alpha);
        }
    }
    return opaqueIfItIs(square);
}
