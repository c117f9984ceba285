// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gifdecoder.h"

#include "filestream.h"
#include "giflzw.h"
#include "rowsink.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct GifCloser
{
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// giflib reads through this, from the stream it was opened on: the bytes got, fewer at its end.
int readStream(GifFileType *gif, GifByteType *out, int size)
{
    return int(std::fread(out, 1, std::size_t(size), static_cast<std::FILE *>(gif->UserData)));
}

DecodeProblem problemFor(int giflibError)
{
    switch (giflibError) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON: return DecodeProblem::Truncated;
    case D_GIF_ERR_NOT_GIF_FILE: return DecodeProblem::NotAPicture;
    case D_GIF_ERR_NOT_ENOUGH_MEM: return DecodeProblem::TooLarge;
    default: return DecodeProblem::Damaged;
    }
}

// The transparent colour index set by a graphics control extension, or -1.
int transparentIndex(GifByteType *extension)
{
    GraphicsControlBlock block;
    if (DGifExtensionToGCB(extension[0], extension + 1, &block) == GIF_OK)
        return block.TransparentColor;
    return NO_TRANSPARENT_COLOR;
}

// Interlaced frames store rows in four passes; this is the row the n-th stored row belongs to.
int interlacedRow(int n, int height)
{
    constexpr int start[] = {0, 4, 2, 1};
    constexpr int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = start[pass] < height ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (n < rows)
            return start[pass] + n * step[pass];
        n -= rows;
    }
    return height - 1;
}

// Reads an extension block to its end; before the first frame, a graphics control block gives the
// colour index that frame leaves transparent.
bool readExtension(GifFileType *gif, bool beforeFirstFrame, int &transparent)
{
    int code = 0;
    GifByteType *extension = nullptr;
    if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && extension && beforeFirstFrame)
        transparent = transparentIndex(extension);
    while (extension) {
        if (DGifGetExtensionNext(gif, &extension) == GIF_ERROR)
            return false;
    }
    return true;
}

// Gives the n-th stored row of the current frame to the sink; a transparent pixel is no pixel at all.
void giveRow(RowSink &sink, const GifImageDesc &frame, int n, const std::vector<std::uint8_t> &line,
             const ColorMapObject &colours, int transparent, std::vector<QRgb> &argb)
{
    const int y = frame.Top + (frame.Interlace ? interlacedRow(n, frame.Height) : n);
    if (!sink.wantsRow(y))
        return;
    argb.resize(line.size());
    for (std::size_t x = 0; x < line.size(); ++x) {
        const int index = line[x];
        const GifColorType &c = colours.Colors[index];
        argb[x] = index == transparent ? 0 : qRgb(c.Red, c.Green, c.Blue);
    }
    sink.addRow({y, argb.data(), PixelFormat::Argb32, int(argb.size()), frame.Left, 1,
                 transparent == NO_TRANSPARENT_COLOR});
}

// giflib keeps a record of every frame it has read, grown by one entry for each (a copy of the whole
// array, each time: a file of thousands of frames costs time by their square). The game needs none of
// it, so the record is let go once each frame has been read.
void forgetFrames(GifFileType &gif)
{
    GifFreeSavedImages(&gif);
    gif.ImageCount = 0;
}

// A frame is part of the logical screen, whose size is known to be allowed; a frame that is empty or
// reaches outside the screen is not a picture anyone drew.
bool insideScreen(const GifFileType &gif)
{
    const GifImageDesc &frame = gif.Image;
    return frame.Width > 0 && frame.Height > 0 && frame.Left >= 0 && frame.Top >= 0
            && frame.Left + frame.Width <= gif.SWidth && frame.Top + frame.Height <= gif.SHeight;
}

DecodeProblem problemFor(GifLzw::Outcome outcome)
{
    switch (outcome) {
    case GifLzw::Outcome::Whole: return DecodeProblem::None;
    case GifLzw::Outcome::Truncated: return DecodeProblem::Truncated;
    case GifLzw::Outcome::Damaged: break;
    }
    return DecodeProblem::Damaged;
}

// Decodes every pixel of the next frame with our own strict LZW decoder, so that damage anywhere in
// the file is found (giflib steps over surplus data and codes not yet defined), and gives its rows
// to the sink when shown: only the first frame is shown, as a still picture shows it.
DecodeProblem readFrame(GifFileType *gif, int transparent, RowSink &sink, bool shown)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return problemFor(gif->Error);
    forgetFrames(*gif);
    const GifImageDesc &frame = gif->Image;
    if (!insideScreen(*gif))
        return DecodeProblem::Damaged;
    const ColorMapObject *colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours)
        return DecodeProblem::Damaged;

    int codeSize = 0;
    GifByteType *block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return problemFor(gif->Error);
    std::vector<QRgb> argb;
    bool stopped = false;
    GifLzw lzw(codeSize, frame.Width, frame.Height, [&](const std::vector<std::uint8_t> &row, int n) {
        stopped = sink.stopped();
        if (stopped || std::any_of(row.begin(), row.end(), [&](int index) { return index >= colours->ColorCount; }))
            return false;
        if (shown)
            giveRow(sink, frame, n, row, *colours, transparent, argb);
        return true;
    });
    // Each block is its length, then that many bytes.
    while (block) {
        if (!lzw.feed(block + 1, block[0]))
            return stopped ? DecodeProblem::Stopped : DecodeProblem::Damaged;
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return problemFor(gif->Error);
    }
    return problemFor(lzw.finish());
}

// The frames a GIF holds and their pixels in all, counted from the frames' descriptors alone before
// any is decoded, so that a file that asks for too much is refused before the work is done. Any fault
// met on the way is left for the decoding to find and word.
struct Frames
{
    int count = 0;
    std::int64_t pixels = 0;
    bool tooMany() const { return count > kGifMaxFrames || pixels > kGifMaxFramePixels; }
};

Frames countFrames(std::FILE *file)
{
    Frames frames;
    int error = 0;
    GifFile gif(DGifOpen(file, readStream, &error));
    if (!gif)
        return frames;
    GifRecordType record;
    while (!frames.tooMany() && DGifGetRecordType(gif.get(), &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
        int code = 0;
        GifByteType *block = nullptr;
        if (record == EXTENSION_RECORD_TYPE) {
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                break;
        } else {
            // A frame: giflib gives no third kind of record.
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR || !insideScreen(*gif)
                || DGifGetCode(gif.get(), &code, &block) == GIF_ERROR)
                break;
            ++frames.count;
            frames.pixels += std::int64_t(gif->Image.Width) * gif->Image.Height;
            forgetFrames(*gif);
        }
        while (block) {
            const int got = record == EXTENSION_RECORD_TYPE ? DGifGetExtensionNext(gif.get(), &block)
                                                            : DGifGetCodeNext(gif.get(), &block);
            if (got == GIF_ERROR)
                return frames;
        }
    }
    return frames;
}

DecodedPicture tooMany(const Frames &frames)
{
    if (frames.count > kGifMaxFrames)
        return refusedDecode(DecodeProblem::TooLarge, DecodeDetail::TooManyFrames, kGifMaxFrames);
    return refusedDecode(DecodeProblem::TooLarge, DecodeDetail::TooManyFramePixels, kGifMaxFramePixels);
}

DecodedPicture decodeFrom(std::FILE *file, RowSink &sink)
{
    DecodedPicture result;
    int error = 0;
    GifFile gif(DGifOpen(file, readStream, &error));
    if (!gif) {
        result.problem = problemFor(error);
        return result;
    }
    const auto fail = [&](DecodeProblem problem) {
        result.problem = problem;
        return result;
    };
    result.size = QSize(gif->SWidth, gif->SHeight);
    if (gif->SWidth <= 0 || gif->SHeight <= 0)
        return fail(DecodeProblem::Damaged);
    if (refusedShape(gif->SWidth, gif->SHeight, sink, result))
        return result;
    // An interlaced frame gives its rows in four passes, and any pixel may be see-through; what a
    // frame leaves uncovered of the screen is.
    if (!sink.start({result.size, false, false}))
        return fail(DecodeProblem::TooLarge);

    int frames = 0;
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return fail(problemFor(gif->Error));
        if (record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif.get(), frames == 0, transparent))
                return fail(problemFor(gif->Error));
            continue;
        }
        // A frame: giflib gives no third kind of record.
        if (const DecodeProblem problem = readFrame(gif.get(), transparent, sink, frames == 0);
            problem != DecodeProblem::None)
            return fail(problem);
        ++frames;
    }
    if (frames == 0)
        return fail(DecodeProblem::Truncated);
    return result;
}

} // namespace

DecodedPicture decodeGif(int fd, RowSink &sink)
{
    {
        ReadBudget budget;
        std::FILE *file = budgetedStream(fd, budget);
        if (!file)
            return failedDecode(DecodeProblem::Unreadable);
        const Frames frames = countFrames(file);
        std::fclose(file);
        if (frames.tooMany())
            return tooMany(frames);
    }
    // The count read the file from the start; so does the decoding (the copies share one offset).
    if (lseek(fd, 0, SEEK_SET) != 0)
        return failedDecode(DecodeProblem::Unreadable);
    ReadBudget budget;
    return readThroughStream(fd, budget, [&](std::FILE *file) { return decodeFrom(file, sink); });
}
