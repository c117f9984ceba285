// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpdecoder.h"

#include "exiforientation.h"
#include "filestream.h"
#include "gifdecoder.h"
#include "rowsink.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The file is whole by the time libwebp decodes it (its RIFF length is checked first), so a picture
// that wants more data than the file holds is damaged, not cut short.
DecodeProblem problemFor(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OK: return DecodeProblem::None;
    case VP8_STATUS_OUT_OF_MEMORY: return DecodeProblem::TooLarge;
    case VP8_STATUS_UNSUPPORTED_FEATURE: return DecodeProblem::Unsupported;
    default: return DecodeProblem::Damaged;
    }
}

// The whole file into data, as libwebp reads from memory; false, with result saying why, when it
// cannot be read or is larger than a decoder may hold.
bool readWhole(int fd, QByteArray &data, DecodedPicture &result)
{
    struct stat info = {};
    if (fstat(fd, &info) != 0) {
        result.problem = DecodeProblem::Unreadable;
        return false;
    }
    if (info.st_size > kDecoderMemoryCap / 2) {
        refuseForMemory(info.st_size, result);
        return false;
    }
    data.resize(qsizetype(info.st_size));
    const ssize_t got = readAt(fd, data.data(), std::size_t(data.size()), 0);
    if (got != data.size()) {
        result.problem = got < 0 ? DecodeProblem::Unreadable : DecodeProblem::Truncated;
        return false;
    }
    return true;
}

// A RIFF file says its own length; a WebP writer pads to it and puts nothing after it.
DecodeProblem riffProblem(const QByteArray &data)
{
    if (data.size() < 12)
        return DecodeProblem::Truncated;
    const auto byte = [&](int i) { return std::uint32_t(std::uint8_t(data[i])); };
    const std::int64_t length = std::int64_t(byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24) + 8;
    if (length > data.size())
        return DecodeProblem::Truncated;
    return length < data.size() ? DecodeProblem::Damaged : DecodeProblem::None;
}

int orientationOf(const WebPDemuxer *demuxer)
{
    WebPChunkIterator chunk{};
    if (!WebPDemuxGetChunk(demuxer, "EXIF", 1, &chunk))
        return 1;
    // The chunk holds the TIFF structure itself, though some writers put the JPEG's "Exif" name first.
    QByteArray block(reinterpret_cast<const char *>(chunk.chunk.bytes), qsizetype(chunk.chunk.size));
    WebPDemuxReleaseChunkIterator(&chunk);
    if (!block.startsWith(QByteArray("Exif\0\0", 6)))
        block.prepend(QByteArray("Exif\0\0", 6));
    return exifOrientation(reinterpret_cast<const unsigned char *>(block.constData()), unsigned(block.size()));
}

// A still picture, decoded a piece of the file at a time so that a stop is seen, reduced by libwebp
// itself to no less than the sink's least short side.
void decodeStill(const QByteArray &data, const WebPBitstreamFeatures &features, RowSink &sink, DecodedPicture &result)
{
    int width = features.width, height = features.height;
    const int shortSide = std::min(width, height);
    const int least = sink.leastShortSide();
    if (least > 0 && shortSide > least) {
        const double scale = double(least) / shortSide;
        width = std::max(least, int(std::ceil(width * scale)));
        height = std::max(least, int(std::ceil(height * scale)));
    }
    // The pixels as given, and a lossless picture's whole, which libwebp builds before it reduces.
    const std::int64_t bytes = std::int64_t(width) * height * 4
            + (features.format == 2 ? std::int64_t(features.width) * features.height * 4 : 0) + data.size();
    if (bytes > kDecoderMemoryCap) {
        refuseForMemory(bytes, result);
        return;
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        result.problem = DecodeProblem::Unsupported;
        return;
    }
    // QRgb's bytes in the machine's order: blue, green, red, alpha.
    config.output.colorspace = MODE_BGRA;
    if (width != features.width) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = height;
    }
    const std::unique_ptr<WebPIDecoder, void (*)(WebPIDecoder *)> decoder(WebPIDecode(nullptr, 0, &config),
                                                                          WebPIDelete);
    if (!decoder) {
        result.problem = DecodeProblem::TooLarge;
        return;
    }
    const auto *bytesIn = reinterpret_cast<const uint8_t *>(data.constData());
    constexpr qsizetype kPiece = 256 * 1024;
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    for (qsizetype given = 0; status == VP8_STATUS_SUSPENDED && given < data.size();) {
        if (sink.stopped()) {
            result.problem = DecodeProblem::Stopped;
            WebPFreeDecBuffer(&config.output);
            return;
        }
        given = std::min(data.size(), given + kPiece);
        status = WebPIUpdate(decoder.get(), bytesIn, std::size_t(given));
    }
    if (status != VP8_STATUS_OK) {
        result.problem = problemFor(status);
        WebPFreeDecBuffer(&config.output);
        return;
    }
    const WebPRGBABuffer &pixels = config.output.u.RGBA;
    const bool opaque = !features.has_alpha;
    if (!sink.start({QSize(width, height), true, opaque})) {
        result.problem = DecodeProblem::TooLarge;
    } else {
        for (int y = 0; y < height; ++y)
            if (sink.wantsRow(y))
                sink.addRow({y, pixels.rgba + std::size_t(y) * std::size_t(pixels.stride), PixelFormat::Argb32, width,
                             0, 1, opaque});
    }
    WebPFreeDecBuffer(&config.output);
}

// An animation: its first frame shown, every frame decoded, within bounds of the same kind as a GIF's.
void decodeAnimation(const QByteArray &data, RowSink &sink, DecodedPicture &result)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        result.problem = DecodeProblem::Unsupported;
        return;
    }
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData whole{reinterpret_cast<const uint8_t *>(data.constData()), std::size_t(data.size())};
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder *)> decoder(WebPAnimDecoderNew(&whole, &options),
                                                                                WebPAnimDecoderDelete);
    WebPAnimInfo info{};
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        result.problem = DecodeProblem::Damaged;
        return;
    }
    const std::int64_t canvas = std::int64_t(info.canvas_width) * info.canvas_height;
    if (info.frame_count > std::uint32_t(kGifMaxFrames)) {
        result.problem = DecodeProblem::TooLarge;
        result.detail = DecodeDetail::TooManyFrames;
        result.number = kGifMaxFrames;
        return;
    }
    if (canvas * info.frame_count > kWebpMaxFramePixels) {
        result.problem = DecodeProblem::TooLarge;
        result.detail = DecodeDetail::TooManyFramePixels;
        result.number = kWebpMaxFramePixels;
        return;
    }
    // The canvas, the one before it, and the file.
    if (const std::int64_t bytes = canvas * 8 + data.size(); bytes > kDecoderMemoryCap) {
        refuseForMemory(bytes, result);
        return;
    }
    if (!sink.start({QSize(int(info.canvas_width), int(info.canvas_height)), true, false})) {
        result.problem = DecodeProblem::TooLarge;
        return;
    }
    for (std::uint32_t frame = 0; frame < info.frame_count; ++frame) {
        if (sink.stopped()) {
            result.problem = DecodeProblem::Stopped;
            return;
        }
        uint8_t *pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) {
            result.problem = DecodeProblem::Damaged;
            return;
        }
        if (frame > 0)
            continue;
        const int width = int(info.canvas_width);
        for (int y = 0; y < int(info.canvas_height); ++y)
            if (sink.wantsRow(y))
                sink.addRow(
                        {y, pixels + std::size_t(y) * std::size_t(width) * 4, PixelFormat::Argb32, width, 0, 1, false});
    }
}

} // namespace

DecodedPicture decodeWebp(int fd, RowSink &sink)
{
    DecodedPicture result;
    QByteArray data;
    if (!readWhole(fd, data, result))
        return result;
    if (const DecodeProblem problem = riffProblem(data); problem != DecodeProblem::None)
        return failedDecode(problem);
    WebPBitstreamFeatures features;
    const VP8StatusCode status =
            WebPGetFeatures(reinterpret_cast<const uint8_t *>(data.constData()), std::size_t(data.size()), &features);
    if (status != VP8_STATUS_OK)
        return failedDecode(problemFor(status));
    const WebPData whole{reinterpret_cast<const uint8_t *>(data.constData()), std::size_t(data.size())};
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    const std::unique_ptr<WebPDemuxer, void (*)(WebPDemuxer *)> demuxer(WebPDemuxPartial(&whole, &state),
                                                                        WebPDemuxDelete);
    if (!demuxer || state != WEBP_DEMUX_DONE)
        return failedDecode(state == WEBP_DEMUX_PARSE_ERROR ? DecodeProblem::Damaged : DecodeProblem::Truncated);
    const int width = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH));
    const int height = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT));
    result.size = QSize(width, height);
    if (refusedShape(width, height, sink, result))
        return result;
    if (sink.wantsOrientation())
        result.orientation = orientationOf(demuxer.get());
    if (features.has_animation)
        decodeAnimation(data, sink, result);
    else
        decodeStill(data, features, sink, result);
    return result;
}
