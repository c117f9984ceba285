// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a decoder puts a picture's pixels, a row at a time: a board's shown corner (CornerSink) or a
// player's square (SquareScaler). A decoder reads every row of its file whatever the sink keeps, and
// never knows which sink it feeds.
#pragma once

#include "decoderresult.h"

#include <QRgb>
#include <QSize>

#include <atomic>

// How a row's pixels lie in memory.
enum class PixelFormat {
    Argb32,       // QRgb: non-premultiplied alpha, red, green, blue in the machine's byte order
    Grey8,        // a byte a pixel
    InvertedCmyk, // four bytes a pixel, as Adobe writes CMYK: a full channel is no ink
    Rgb24,        // red, green, blue: three bytes a pixel
    Rgba32,       // red, green, blue and non-premultiplied alpha: four bytes a pixel
};

struct PixelRow
{
    int y; // the picture's row
    const void *pixels;
    PixelFormat format;
    int count;     // pixels in the row
    int firstX;    // the column of the first
    int stepX = 1; // columns from one to the next: more than one in a pass of an interlaced picture
    bool opaque;   // the decoder knows every pixel's alpha is full, as in a JPEG
};

// What a decoder knows of the picture before its first row.
struct PictureShape
{
    QSize size;              // as the decoder gives it, which may be reduced from the file's
    bool rowsInOrder = true; // top to bottom, each once (an interlaced file's are not)
    bool opaque = true;      // no pixel of any row can be see-through
};

struct ColumnSpan
{
    int first;
    int count;
};

class RowSink
{
public:
    virtual ~RowSink() = default;

    // A decoder that can give the picture reduced (JPEG, by eighths) may give it at any size whose
    // shorter side is at least this; 0 asks for the picture at its own size.
    virtual int leastShortSide() const = 0;
    // Whether the decoder is to read which way up the camera held the picture (its Exif block).
    virtual bool wantsOrientation() const = 0;
    // The shortest side a picture may have to be of any use to the sink.
    virtual int smallestSide() const { return 1; }
    // Once the decoder knows the picture's shape; false when the sink cannot have the memory it needs.
    virtual bool start(const PictureShape &shape) = 0;
    // The columns the sink keeps of a row, once started: a decoder may leave the others unconverted.
    virtual ColumnSpan columns() const = 0;
    // Whether the sink keeps anything of row y: the decoder still decodes every row.
    virtual bool wantsRow(int y) const = 0;
    virtual void addRow(const PixelRow &row) = 0;

    // A flag another thread may set to end the read: the decoder looks at it at every row, and at
    // every few rows of blocks while a progressive JPEG's scans come in, and reports Stopped.
    void stopWhen(const std::atomic_bool *flag) { m_stop = flag; }
    bool stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

private:
    const std::atomic_bool *m_stop = nullptr;
};

// Whether a picture of the size its header gives can be read into sink at all: too many pixels, a
// row too long, or a side too short for the sink. Checked before anything is set aside for the
// picture or any row decoded; on refusal, result says why and true is returned.
bool refusedShape(std::int64_t width, std::int64_t height, const RowSink &sink, DecodedPicture &result);

// The row's pixels from index first, count of them, as non-premultiplied ARGB.
void toArgb(const PixelRow &row, int first, int count, QRgb *out);
