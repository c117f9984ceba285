// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowsink.h"

#include <algorithm>

// Converts decoded rows to ARGB and, separately, turns away pictures by their size; the two
// functions share no state. In toArgb, first is an index into the row's pixels, not a picture
// column, so firstX and stepX play no part. The caller keeps first + count within the row and
// gives out room for count pixels.
void toArgb(const PixelRow &row, int first, int count, QRgb *out)
{
    switch (row.format) {
    case PixelFormat::Argb32: std::copy_n(static_cast<const QRgb *>(row.pixels) + first, count, out); return;
    case PixelFormat::Grey8: {
        const auto *in = static_cast<const uchar *>(row.pixels) + first;
        for (int x = 0; x < count; ++x)
            out[x] = qRgb(in[x], in[x], in[x]);
        return;
    }
    case PixelFormat::InvertedCmyk: {
        const auto *in = static_cast<const uchar *>(row.pixels) + std::size_t(first) * 4;
        for (int x = 0; x < count; ++x, in += 4) {
            const int k = in[3];
            // Black scales each channel's light: 200 with k at 128 gives 25600 / 255 = 100, and k
            // at 0 gives black.
            out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
        }
        return;
    }
    case PixelFormat::Rgb24: {
        const auto *in = static_cast<const uchar *>(row.pixels) + std::size_t(first) * 3;
        for (int x = 0; x < count; ++x, in += 3)
            out[x] = qRgb(in[0], in[1], in[2]);
        return;
    }
    case PixelFormat::Rgba32: {
        const auto *in = static_cast<const uchar *>(row.pixels) + std::size_t(first) * 4;
        for (int x = 0; x < count; ++x, in += 4)
            out[x] = qRgba(in[0], in[1], in[2], in[3]);
        return;
    }
    }
}

bool refusedShape(std::int64_t width, std::int64_t height, const RowSink &sink, DecodedPicture &result)
{
    if (std::max(width, height) > kPictureMaxSide) {
        result.problem = DecodeProblem::TooLarge;
        result.detail = DecodeDetail::SideTooLong;
        result.number = std::max(width, height);
    } else if (tooManyPixels(width, height)) {
        result.problem = DecodeProblem::TooLarge;
    } else if (std::min(width, height) < sink.smallestSide()) {
        result.problem = DecodeProblem::TooSmall;
        result.number = sink.smallestSide();
    } else {
        return false;
    }
    return true;
}
