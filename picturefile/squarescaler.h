// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own picture as a board wants it: the picture's centred square, averaged over areas
// down to the board's side, fed by a decoder as it goes, so that no more than the square is held.
#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include <vector>

class SquareScaler
{
public:
    // side: the square's side in device pixels.
    explicit SquareScaler(int side);

    int side() const { return m_side; }

    // The size of the picture the decoder gives, once known. False when memory for it cannot be had.
    bool start(QSize picture);

    // Whether row y of the picture lies in its centred square, so that its pixels are wanted.
    bool wantsRow(int y) const { return y >= m_top && y < m_top + m_crop; }

    // count pixels of row y as non-premultiplied ARGB, the first at column firstX and each next one
    // stepX further on; rows may come in any order, as an interlaced file gives them.
    void addPixels(int y, const QRgb *pixels, int firstX, int stepX, int count);

    // The square, side x side: each pixel the average of the area of the picture it covers. A
    // picture whose square is smaller than side is enlarged smoothly instead. Pixels no row gave
    // are transparent.
    QImage result() const;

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

    int m_side;
    int m_crop = 0; // the picture's square side
    int m_left = 0; // its top-left corner in the picture
    int m_top = 0;
    bool m_enlarge = false;           // the square is kept as it is, then enlarged
    std::vector<float> m_sums;        // premultiplied B, G, R, A per output pixel, weighted by area
    std::vector<Share> m_columns;     // per column of the square
    mutable std::vector<float> m_row; // one row of pixels, reduced across
    QImage m_kept;                    // when enlarging: the square itself
};
