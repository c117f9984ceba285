// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a picture decoder hands back, beside the rows it gave its sink: the picture's size, or why it failed.
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

enum class DecodeProblem {
    None,
    NotAPicture, // no decoder recognises the data
    TooLarge,    // more pixels, or more decoder memory, than a board picture may take
    Truncated,   // the data stops before the picture is complete
    Damaged,     // the decoder reported corrupt data
    Unreadable,  // reading the file failed
    Unsupported, // a kind of picture the game does not read; format names it
    TooSmall,    // shorter on a side than the picture's use needs, as its header says
    Stopped,     // the read was stopped before its end: the game is ending
};

// What exactly is wrong, when a decoder can tell; with the number it gives, where it gives one.
enum class DecodeDetail {
    None,
    TooManyScans,       // a JPEG of more scans than the number, the most any encoder writes
    ScanSentAgain,      // the JPEG scan numbered sends again coefficients already received
    ScanOutOfOrder,     // the JPEG scan numbered refines coefficients out of order
    ArithmeticCoding,   // with Unsupported: a JPEG coded arithmetically
    ColourNotInPalette, // a PNG pixel whose colour its palette does not have
    TooManyFrames,      // a GIF of more frames than the number
    TooManyFramePixels, // a GIF whose frames hold more pixels in all than the number
    SideTooLong,        // with TooLarge: a side of the number of pixels, more than kPictureMaxSide
    DecoderMemory,      // with TooLarge: the decoder would need the number of MiB, more than kDecoderMemoryCap
    TooMuchWork,        // with TooLarge: the JPEG's scans pass over more than the number of blocks in all
    TooManyTiles,       // with TooLarge: a HEIF grid of more tiles than the number
    TooManyItems,       // with TooLarge: a HEIF file of more items than the number
    TooManyDrawnPixels, // with TooLarge: a HEIF picture drawn from more than the number of pixels
    CodedLarger,        // with Damaged: a HEIF picture coded larger than its declared size
    ReadTooFar,   // with Damaged: the number of MiB read, all a picture of its kind and size needs, and not its end
    SequenceOnly, // with Unsupported: a HEIF file of an image sequence and no still picture
    HeifFeature,  // with Unsupported: a HEIF picture of a kind of item the game cannot build; format names it
    Last = HeifFeature,
};

struct DecodedPicture
{
    QSize size; // the whole picture's size, as its header gives it
    DecodeProblem problem = DecodeProblem::None;
    QString format; // with Unsupported: what kind of picture the file holds, as Qt names it
    DecodeDetail detail = DecodeDetail::None;
    std::int64_t number = 0; // what detail counts
    int orientation = 1;     // as the file's Exif block records it: 1, upright, to 8
};

// A decode that gave no picture, and why.
inline DecodedPicture failedDecode(DecodeProblem problem, const QString &format = {})
{
    DecodedPicture picture;
    picture.problem = problem;
    picture.format = format;
    return picture;
}

// A decode refused for the reason given in detail.
inline DecodedPicture refusedDecode(DecodeProblem problem, DecodeDetail detail, std::int64_t number = 0)
{
    DecodedPicture picture;
    picture.problem = problem;
    picture.detail = detail;
    picture.number = number;
    return picture;
}

// A board picture may hold up to 100 megapixels: any camera or phone photo of today. A header that
// claims more is refused before anything large is allocated.
inline constexpr std::int64_t kPictureMaxPixels = 100'000'000;

inline bool tooManyPixels(std::int64_t width, std::int64_t height) { return width * height > kPictureMaxPixels; }

// The longest side a picture may have: a panorama of a million pixels is far wider than any camera
// stitches. A decoder holds a few rows, of up to eight bytes a pixel, and spends a little on each row
// however narrow: a million of them are read in a moment, a hundred million in seconds.
inline constexpr std::int64_t kPictureMaxSide = 1 << 20;

// The most memory a decoder may take for a picture beside its rows: a progressive JPEG keeps every
// coefficient until its last scan.
inline constexpr std::int64_t kDecoderMemoryCap = 256ll * 1024 * 1024;

// Refuses a picture whose decoding would need bytes of memory, saying how many MiB.
inline void refuseForMemory(std::int64_t bytes, DecodedPicture &result)
{
    result.problem = DecodeProblem::TooLarge;
    result.detail = DecodeDetail::DecoderMemory;
    result.number = (bytes + (1 << 20) - 1) >> 20;
}
