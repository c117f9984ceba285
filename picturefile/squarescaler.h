// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own picture as a board wants it: the picture's centred square, averaged over areas
// down to the board's side, fed by a decoder as it goes, so that no more than the square is held.
#pragma once

#include "pixels.h"
#include "rowsink.h"

#include <QRgb>
#include <QSize>

#include <cstdint>
#include <vector>

class SquareScaler : public RowSink
{
public:
    // Which columns the scaler asks a decoder for: the square's alone, or every one, as a check on a
    // decoder's cropping.
    enum class Columns { Square, Whole };

    // side: the square's side in device pixels; a picture shorter than smallestSide on a side is refused.
    SquareScaler(int side, int smallestSide, Columns columns = Columns::Square);

    int side() const { return m_side; }

    // A picture reduced to no less than twice the square's side: the area average then has two pixels
    // or more a side for each of the square's, so that a JPEG's reduction by its blocks' frequencies,
    // softer than an average, no longer shows. At once the square's side, the reduced JPEG came out
    // visibly softer than the same picture as PNG.
    int leastShortSide() const override { return 2 * m_side; }
    bool wantsOrientation() const override { return true; }
    int smallestSide() const override { return m_smallestSide; }
    // False when memory for the square cannot be had.
    bool start(const PictureShape &shape) override;
    // The centred square's columns, or the picture's.
    ColumnSpan columns() const override;
    // Whether row y of the picture lies in its centred square, so that its pixels are wanted.
    bool wantsRow(int y) const override { return y >= m_top && y < m_top + m_crop; }
    // Rows come top to bottom, unless the shape said they do not.
    void addRow(const PixelRow &row) override;

    // The square, side x side: each pixel the average of the area of the picture it covers. A
    // picture whose square is smaller than side gives that square as it is, to be enlarged smoothly
    // (squareImage). Pixels no row gave are transparent.
    Pixels result();

private:
    // Where a source column or row of the square falls among the output's: the first output pixel it
    // covers and how much of it, the rest going to the next one.
    struct Share
    {
        int first;
        float weight;
        float rest;
    };
    Share shareOf(int position) const;

    // A column's share in whole numbers: 1/65536ths of the output pixels it falls on.
    struct FixedShare
    {
        int first;
        std::uint32_t weight;
        std::uint32_t rest;
    };
    // count pixels of row y as non-premultiplied ARGB, the first at column firstX and each next one
    // stepX further on; opaque, when every alpha is known to be 255.
    void addPixels(int y, const QRgb *pixels, int firstX, int stepX, int count, bool opaque);
    // A whole row of opaque pixels, across: the common case, and the one worth making fast.
    void reduceOpaqueRow(const QRgb *row);
    void reduceRow(const QRgb *pixels, int firstX, int stepX, int count);
    // The sums of an output row. With rows in order only two are held, and a row the picture has
    // passed is written out as pixels.
    float *sumsOf(int outputRow);
    void writeRow(int outputRow, const float *sums);

    int m_side;
    int m_smallestSide;
    Columns m_columnsAsked;
    int m_width = 0;
    int m_crop = 0; // the picture's square side
    int m_left = 0; // its top-left corner in the picture
    int m_top = 0;
    bool m_enlarge = false; // the square is smaller than side: kept as it is, then enlarged
    bool m_inOrder = true;
    int m_firstHeld = 0;                 // with rows in order, the output row the held sums begin with
    std::vector<float> m_sums;           // premultiplied B, G, R, A per output pixel, weighted by area, per row held
    std::vector<Share> m_columns;        // per column of the square
    std::vector<FixedShare> m_fixed;     // per column of the square, for opaque rows
    std::vector<std::uint32_t> m_across; // an opaque row across: blue, green and red per output pixel
    std::vector<float> m_row;            // one row of pixels, reduced across
    std::vector<QRgb> m_argb;            // a row given in another pixel format, as ARGB
    Pixels m_kept;                       // when enlarging: the square itself
    Pixels m_square;                     // the result, written a row at a time
};
