// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heifdecoder.h"

#include "filestream.h"
#include "hdrlight.h"
#include "heifgrid.h"
#include "heiftiles.h"
#include "rowsink.h"

#include <libheif/heif.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <vector>

namespace {

// libheif reads through this: the file from its descriptor, at the offsets it asks for.
struct FileSource
{
    int fd;
    std::int64_t size;
    ReadBudget *budget;
    std::int64_t position = 0;
    bool failed = false;
};

heif_reader readerOf()
{
    heif_reader reader{};
    reader.reader_api_version = 1;
    reader.get_position = [](void *source) { return static_cast<FileSource *>(source)->position; };
    reader.read = [](void *data, size_t size, void *userdata) {
        auto &source = *static_cast<FileSource *>(userdata);
        if (source.budget->take(size) < size)
            return 1;
        const ssize_t got = readAt(source.fd, data, size, off_t(source.position));
        source.failed = got < 0;
        if (got != ssize_t(size))
            return 1;
        source.position += got;
        return 0;
    };
    reader.seek = [](int64_t position, void *userdata) {
        static_cast<FileSource *>(userdata)->position = position;
        return 0;
    };
    reader.wait_for_file_size = [](int64_t target, void *userdata) {
        return target <= static_cast<FileSource *>(userdata)->size ? heif_reader_grow_status_size_reached
                                                                   : heif_reader_grow_status_size_beyond_eof;
    };
    return reader;
}

DecodeProblem problemFor(const heif_error &error, const FileSource &source)
{
    if (source.failed)
        return DecodeProblem::Unreadable;
    if (error.subcode == heif_suberror_End_of_data)
        return DecodeProblem::Truncated;
    switch (error.code) {
    case heif_error_Ok: return DecodeProblem::None;
    case heif_error_Memory_allocation_error: return DecodeProblem::TooLarge;
    case heif_error_Unsupported_feature: return DecodeProblem::Unsupported;
    default: return DecodeProblem::Damaged;
    }
}

struct ContextFree
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleRelease
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};

// libheif decodes the whole picture at once, into planes of up to two bytes a sample, then into
// pixels of three or four bytes; these, counted before the decode, are what it needs, and what
// kDecoderMemoryCap bounds.
std::int64_t heifDecodeBytes(std::int64_t pixels, int bitsPerSample, bool alpha)
{
    // The planes as decoded, three full ones at worst (4:4:4), and an alpha plane; then the pixels.
    const std::int64_t sample = bitsPerSample > 8 ? 2 : 1;
    return pixels * ((3 + (alpha ? 1 : 0)) * sample + (alpha ? 4 : 3));
}

} // namespace

namespace {
// The longest side libheif takes, its own ceiling: a HEIF panorama of a phone is 16,000 pixels long.
constexpr int kHeifMostSide = 32768;

// The most processors a picture is decoded on: a tile row's worth, and each thread's stack is address
// space a decoder process has 512 MiB of (the tiles' threads and the conversion's run at once).
constexpr int kMostProcessors = 16;

// The processors this process may run on, asked of the kernel: the C library's own count reads /sys,
// which a decoder process may not open.
int processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return std::min(sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1, kMostProcessors);
}

// What the game's own check of the file's items refused, worded; nullopt when it refused nothing.
std::optional<DecodedPicture> refusalOf(const HeifGrids &grids)
{
    switch (grids.check) {
    case HeifGridCheck::Fine: break;
    case HeifGridCheck::TooMany:
        return refusedDecode(DecodeProblem::TooLarge, DecodeDetail::TooManyTiles, kHeifMaxTiles);
    case HeifGridCheck::TooManyItems:
        return refusedDecode(DecodeProblem::TooLarge, DecodeDetail::TooManyItems, kHeifMostItems);
    case HeifGridCheck::TooManyDrawnPixels:
        return refusedDecode(DecodeProblem::TooLarge, DecodeDetail::TooManyDrawnPixels, kHeifMostDrawnPixels);
    case HeifGridCheck::CodedLarger: return refusedDecode(DecodeProblem::Damaged, DecodeDetail::CodedLarger);
    case HeifGridCheck::SequenceOnly: return refusedDecode(DecodeProblem::Unsupported, DecodeDetail::SequenceOnly);
    case HeifGridCheck::UnsupportedItem: {
        DecodedPicture refused = refusedDecode(DecodeProblem::Unsupported, DecodeDetail::HeifFeature);
        refused.format = QString::fromLatin1(grids.unbuiltType.data(), qsizetype(grids.unbuiltType.size()));
        return refused;
    }
    case HeifGridCheck::Damaged: return failedDecode(DecodeProblem::Damaged);
    }
    return std::nullopt;
}

// Whether the picture of the handle, width x height as shown, is refused before it is decoded: its
// shape, a grid's canvas, the memory libheif would take. result says why.
bool refusedBeforeDecoding(const heif_image_handle *handle, int width, int height, bool alpha, const HeifGrids &grids,
                           const RowSink &sink, DecodedPicture &result)
{
    result.size = QSize(width, height);
    if (width <= 0 || height <= 0) {
        result.problem = DecodeProblem::Damaged;
        return true;
    }
    if (refusedShape(width, height, sink, result))
        return true;
    // A grid's canvas, which libheif fills before it cuts the picture from it, is bounded as the
    // picture is.
    if (tooManyPixels(grids.width, grids.height)) {
        result.problem = DecodeProblem::TooLarge;
        result.size = QSize(int(std::min<std::int64_t>(grids.width, INT32_MAX)),
                            int(std::min<std::int64_t>(grids.height, INT32_MAX)));
        return true;
    }
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle);
    const std::int64_t canvas = std::max(std::int64_t(width) * height, grids.width * grids.height);
    if (const std::int64_t bytes = heifDecodeBytes(canvas, bits, alpha); bytes > kDecoderMemoryCap) {
        refuseForMemory(bytes, result);
        return true;
    }
    if (sink.stopped()) {
        result.problem = DecodeProblem::Stopped;
        return true;
    }
    return false;
}

// What the handle's samples code: their depth, and the light and primaries of its nclx box.
SampleLight lightOf(const heif_image_handle *handle)
{
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle);
    heif_color_profile_nclx *nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok || !nclx)
        return sampleLightOf(0, 0, bits);
    const SampleLight light = sampleLightOf(nclx->transfer_characteristics, nclx->color_primaries, bits);
    heif_nclx_color_profile_free(nclx);
    return light;
}

// The decoded picture's rows into the sink. libheif's picture is the picture, when its size is not
// the one the file declares (as a layered AVIF's may be): held to the same bounds. Samples decoded
// to 16-bit words (wide) come to eight bits a row at a time, as light says.
void giveRows(const heif_image *image, bool alpha, bool wide, const SampleLight &light, RowSink &sink,
              DecodedPicture &result)
{
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    int stride = 0;
    const std::uint8_t *pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!pixels) {
        result.problem = DecodeProblem::Damaged;
        return;
    }
    if (QSize(width, height) != result.size && refusedShape(width, height, sink, result))
        return;
    result.size = QSize(width, height);
    if (!sink.start({result.size, true, !alpha})) {
        result.problem = DecodeProblem::TooLarge;
        return;
    }
    const PixelFormat format = alpha ? PixelFormat::Rgba32 : PixelFormat::Rgb24;
    const std::optional<EightBits> eightBits = wide ? std::optional<EightBits>(light) : std::nullopt;
    std::vector<std::uint8_t> row(wide ? std::size_t(width) * (alpha ? 4 : 3) : 0);
    for (int y = 0; y < height; ++y) {
        if (sink.stopped()) {
            result.problem = DecodeProblem::Stopped;
            return;
        }
        if (!sink.wantsRow(y))
            continue;
        const std::uint8_t *stored = pixels + std::size_t(y) * std::size_t(stride);
        if (!wide) {
            sink.addRow({y, stored, format, width, 0, 1, !alpha});
            continue;
        }
        // Only the columns the sink keeps are brought to eight bits: a landscape's square is three
        // quarters of its row.
        const ColumnSpan kept = sink.columns();
        const int first = std::clamp(kept.first, 0, width);
        const int count = std::clamp(kept.count, 0, width - first);
        const int channels = alpha ? 4 : 3;
        eightBits->row(reinterpret_cast<const std::uint16_t *>(stored) + std::size_t(first) * std::size_t(channels),
                       count, alpha, row.data());
        sink.addRow({y, row.data(), format, count, first, 1, !alpha});
    }
}

DecodedPicture decodeFrom(int fd, RowSink &sink, ReadBudget &budget, bool tileByTile)
{
    DecodedPicture result;
    struct stat info = {};
    if (fstat(fd, &info) != 0)
        return failedDecode(DecodeProblem::Unreadable);
    const HeifGrids grids = checkHeifGrids(fd);
    if (const std::optional<DecodedPicture> refused = refusalOf(grids))
        return *refused;
    if (tileByTile && grids.tiles)
        if (std::optional<DecodedPicture> decoded = decodeHeifTiles(fd, *grids.tiles, sink, processors()))
            return *decoded;
    FileSource source{fd, std::int64_t(info.st_size), &budget};
    const heif_reader reader = readerOf();
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return failedDecode(DecodeProblem::TooLarge);
    // libheif's own bounds, set by the game rather than left at its defaults: a side no longer than
    // libheif's own largest, and as many decoding threads as the processors.
    heif_context_set_maximum_image_size_limit(context.get(), kHeifMostSide);
    heif_context_set_max_decoding_threads(context.get(), std::clamp(processors(), 1, 4));
    heif_error error = heif_context_read_from_reader(context.get(), &reader, &source, nullptr);
    if (error.code != heif_error_Ok)
        return failedDecode(problemFor(error, source));

    heif_image_handle *primary = nullptr;
    error = grids.thumbnailOf != 0 ? heif_context_get_image_handle(context.get(), grids.thumbnailOf, &primary)
                                   : heif_context_get_primary_image_handle(context.get(), &primary);
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
    if (error.code != heif_error_Ok)
        return failedDecode(problemFor(error, source));
    // The size as shown, the rotation applied.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    if (refusedBeforeDecoding(handle.get(), heif_image_handle_get_width(handle.get()),
                              heif_image_handle_get_height(handle.get()), alpha, grids, sink, result))
        return result;

    // A picture of more than eight bits a sample keeps them through the colour conversion, to be
    // brought to eight once, or tone-mapped from HDR light, as its rows are handed on.
    const std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options *)> options(
            heif_decoding_options_alloc(), heif_decoding_options_free);
    if (!options)
        return failedDecode(DecodeProblem::TooLarge);
    const SampleLight light = lightOf(handle.get());
    const bool wide = light.bits > 8;
    options->convert_hdr_to_8bit = wide ? 0 : 1;
    // 16-bit words in the machine's own order, as the rows are read.
    constexpr bool little = std::endian::native == std::endian::little;
    const heif_chroma wideChroma = alpha
            ? (little ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBBAA_BE)
            : (little ? heif_chroma_interleaved_RRGGBB_LE : heif_chroma_interleaved_RRGGBB_BE);
    const heif_chroma chroma = wide ? wideChroma : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image *decoded = nullptr;
    error = heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB, chroma, options.get());
    const std::unique_ptr<heif_image, ImageRelease> image(decoded);
    if (error.code != heif_error_Ok) {
        result.problem = problemFor(error, source);
        return result;
    }
    // The depth of the samples decoded, which is the luma's as a rule.
    SampleLight decodedLight = light;
    if (wide)
        decodedLight.bits =
                std::clamp(heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved), 1, 16);
    giveRows(image.get(), alpha, wide, decodedLight, sink, result);
    return result;
}

} // namespace

DecodedPicture decodeHeif(int fd, RowSink &sink)
{
    ReadBudget budget;
    return readTooFar(decodeFrom(fd, sink, budget, true), budget);
}

DecodedPicture decodeHeifWhole(int fd, RowSink &sink)
{
    ReadBudget budget;
    return readTooFar(decodeFrom(fd, sink, budget, false), budget);
}
