// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board's picture as its reference window shows it: the top-left corner, at the picture's own size.
#pragma once

#include "pixels.h"
#include "rowsink.h"

#include <vector>

class CornerSink : public RowSink
{
public:
    // shown: the most of the picture's top-left corner that is kept.
    explicit CornerSink(QSize shown);

    int leastShortSide() const override { return 0; }
    bool wantsOrientation() const override { return false; }
    bool start(const PictureShape &shape) override;
    // Whole rows: cutting them down is for a large photo's square, and a board's picture is shown
    // exactly as decoded.
    ColumnSpan columns() const override { return {0, m_width}; }
    bool wantsRow(int y) const override { return y < m_corner.size.height(); }
    void addRow(const PixelRow &row) override;

    // See-through where the picture may be, opaque where it cannot.
    Pixels result() { return std::move(m_corner); }

private:
    QSize m_shown;
    int m_width = 0; // the picture's
    Pixels m_corner;
    std::vector<QRgb> m_argb;
};
