// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "squarescaler.h"

#include "picturefile.h"

#include <algorithm>
#include <cmath>

SquareScaler::SquareScaler(int side, int smallestSide, Columns columns)
    : m_side(side)
    , m_smallestSide(smallestSide)
    , m_columnsAsked(columns)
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

bool SquareScaler::start(const PictureShape &shape)
{
    const QSize picture = shape.size;
    m_inOrder = shape.rowsInOrder;
    m_firstHeld = 0;
    m_width = picture.width();
    m_crop = std::min(picture.width(), picture.height());
    m_left = (picture.width() - m_crop) / 2;
    m_top = (picture.height() - m_crop) / 2;
    m_enlarge = m_crop < m_side;
    if (m_enlarge) {
        m_kept = Pixels(QSize(m_crop, m_crop), Pixels::Alpha::Straight);
        return true;
    }
    m_square = Pixels(QSize(m_side, m_side), Pixels::Alpha::Premultiplied);
    m_sums.assign(std::size_t(m_inOrder ? 2 : m_side) * std::size_t(m_side) * 4, 0.0f);
    m_row.assign(std::size_t(m_side) * 4, 0.0f);
    m_columns.resize(std::size_t(m_crop));
    for (int x = 0; x < m_crop; ++x)
        m_columns[std::size_t(x)] = shareOf(x);
    // The same shares in whole numbers, rounded so that each output pixel's add up to 65536; the last
    // column's rest has a place of its own past the row's end.
    m_fixed.resize(std::size_t(m_crop));
    const double scale = double(m_side) / m_crop;
    for (int x = 0; x < m_crop; ++x) {
        const double from = x * scale * 65536.0;
        const double to = (x + 1) * scale * 65536.0;
        const int first = std::min(int(x * scale), m_side - 1);
        const double boundary = (first + 1) * 65536.0;
        const auto fixed = [](double v) { return std::uint32_t(std::llround(v)); };
        m_fixed[std::size_t(x)] = to <= boundary || first + 1 >= m_side
                ? FixedShare{first, fixed(std::min(to, boundary)) - fixed(from), 0}
                : FixedShare{first, fixed(boundary) - fixed(from), fixed(to) - fixed(boundary)};
    }
    m_across.assign(std::size_t(m_side + 1) * 3, 0u);
    return true;
}

ColumnSpan SquareScaler::columns() const
{
    return m_columnsAsked == Columns::Square ? ColumnSpan{m_left, m_crop} : ColumnSpan{0, m_width};
}

void SquareScaler::reduceOpaqueRow(const QRgb *row)
{
    // Each pixel adds to the one or two output pixels it covers, in whole numbers: its share in
    // 1/65536ths, of which an output pixel gets 65536 in all. Integers, and no alpha to weigh by,
    // make this the fast way for the rows of a photo.
    std::fill(m_across.begin(), m_across.end(), 0u);
    for (int x = 0; x < m_crop; ++x) {
        const QRgb p = row[x];
        const FixedShare &share = m_fixed[std::size_t(x)];
        std::uint32_t *out = &m_across[std::size_t(share.first) * 3];
        const std::uint32_t blue = p & 0xff, green = (p >> 8) & 0xff, red = (p >> 16) & 0xff;
        out[0] += blue * share.weight;
        out[1] += green * share.weight;
        out[2] += red * share.weight;
        out[3] += blue * share.rest;
        out[4] += green * share.rest;
        out[5] += red * share.rest;
    }
    constexpr float kUnit = 1.0f / 65536.0f;
    float *out = m_row.data();
    for (int o = 0; o < m_side; ++o, out += 4) {
        for (int c = 0; c < 3; ++c)
            out[c] = float(m_across[std::size_t(o) * 3 + std::size_t(c)]) * kUnit;
        out[3] = 255.0f;
    }
}

void SquareScaler::reduceRow(const QRgb *pixels, int firstX, int stepX, int count)
{
    std::fill(m_row.begin(), m_row.end(), 0.0f);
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
    }
}

void SquareScaler::addRow(const PixelRow &row)
{
    if (!wantsRow(row.y))
        return;
    if (row.format == PixelFormat::Argb32) {
        addPixels(row.y, static_cast<const QRgb *>(row.pixels), row.firstX, row.stepX, row.count, row.opaque);
        return;
    }
    m_argb.resize(std::size_t(row.count));
    toArgb(row, 0, row.count, m_argb.data());
    addPixels(row.y, m_argb.data(), row.firstX, row.stepX, row.count, row.opaque);
}

void SquareScaler::addPixels(int y, const QRgb *pixels, int firstX, int stepX, int count, bool opaque)
{
    const int row = y - m_top;
    if (m_enlarge) {
        QRgb *out = m_kept.row(row);
        for (int i = 0; i < count; ++i) {
            const int x = firstX + i * stepX - m_left;
            if (x >= 0 && x < m_crop)
                out[x] = pixels[i];
        }
        return;
    }

    // Across first, into one row of output pixels; then that row into the one or two output rows
    // this row of the picture covers.
    if (opaque && stepX == 1 && firstX <= m_left && firstX + count >= m_left + m_crop)
        reduceOpaqueRow(pixels + (m_left - firstX));
    else
        reduceRow(pixels, firstX, stepX, count);
    const Share share = shareOf(row);
    sumsOf(share.rest > 0 ? share.first + 1 : share.first);
    const auto addInto = [&](int outputRow, float weight) {
        float *sums = sumsOf(outputRow);
        const float *across = m_row.data();
        for (std::size_t i = 0; i < m_row.size(); ++i)
            sums[i] += across[i] * weight;
    };
    addInto(share.first, share.weight);
    if (share.rest > 0)
        addInto(share.first + 1, share.rest);
}

float *SquareScaler::sumsOf(int outputRow)
{
    const std::size_t stride = std::size_t(m_side) * 4;
    if (!m_inOrder)
        return &m_sums[std::size_t(outputRow) * stride];
    // Rows come top to bottom, so a row above the two held is whole: it is written out, and its
    // sums, cleared, hold the next row. Output row n's sums are at n % 2.
    while (outputRow > m_firstHeld + 1) {
        float *whole = &m_sums[std::size_t(m_firstHeld % 2) * stride];
        writeRow(m_firstHeld, whole);
        std::fill(whole, whole + stride, 0.0f);
        ++m_firstHeld;
    }
    return &m_sums[std::size_t(outputRow % 2) * stride];
}

void SquareScaler::writeRow(int outputRow, const float *sums)
{
    // Channel by channel, in the byte order of QImage's ARGB32 (blue first, as the sums are kept).
    // Sums are never negative: adding a half and truncating rounds them, far faster than lround.
    auto *out = reinterpret_cast<uchar *>(m_square.row(outputRow));
    const int bytes = m_side * 4;
    for (int i = 0; i < bytes; ++i)
        out[i] = uchar(std::min(int(sums[i] + 0.5f), 255));
    // Premultiplied, no colour may exceed its alpha; rounding can only tie them.
    for (int i = 0; i < bytes; i += 4)
        if (out[i + 3] != 255)
            for (int c = 0; c < 3; ++c)
                out[i + c] = std::min(out[i + c], out[i + 3]);
}

Pixels SquareScaler::result()
{
    if (m_crop == 0)
        return {};
    if (m_enlarge)
        return std::move(m_kept);
    const std::size_t stride = std::size_t(m_side) * 4;
    if (m_inOrder) {
        for (int row = m_firstHeld; row < std::min(m_firstHeld + 2, m_side); ++row)
            writeRow(row, &m_sums[std::size_t(row % 2) * stride]);
    } else {
        for (int row = 0; row < m_side; ++row)
            writeRow(row, &m_sums[std::size_t(row) * stride]);
    }
    m_firstHeld = m_side;
    return opaqueIfItIs(std::move(m_square));
}
