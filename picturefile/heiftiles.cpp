// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heiftiles.h"

#include "hdrlight.h"
#include "heifboxes.h"

#include <dav1d/dav1d.h>
#include <libde265/de265.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The rows converted at a time, before they go to the sink.
constexpr int kBandRows = 64;

// The parameter sets of an hvcC box (video, sequence, picture), and how many bytes give the length of
// each NAL unit in the coded data.
struct HevcConfig
{
    std::vector<Bytes> parameterSets;
    int lengthBytes = 4;
};

std::optional<HevcConfig> configOf(const Bytes &hvcC)
{
    BoxReader r(hvcC.data(), hvcC.size());
    r.skip(21);
    HevcConfig config;
    config.lengthBytes = int(r.number(1) & 3) + 1;
    const int arrays = int(r.number(1));
    for (int a = 0; a < arrays && r.ok(); ++a) {
        r.skip(1); // completeness and NAL type
        const int units = int(r.number(2));
        for (int u = 0; u < units && r.ok(); ++u) {
            const std::size_t length = std::size_t(r.number(2));
            if (length > r.left())
                return std::nullopt;
            config.parameterSets.emplace_back(r.here(), r.here() + length);
            r.skip(length);
        }
    }
    if (!r.ok() || config.lengthBytes == 3)
        return std::nullopt;
    return config;
}

// YCbCr to RGB by the nclx box's matrix (ITU-T H.273), as libheif converts: nearest chroma, each
// channel rounded once.
struct Matrix
{
    float crToR, cbToG, crToG, cbToB;
};

std::optional<Matrix> matrixOf(int coefficients)
{
    double kr = 0, kb = 0;
    switch (coefficients) {
    case 1: kr = 0.2126, kb = 0.0722; break; // BT.709
    case 2:                                  // unspecified: libheif's default
    case 5:
    case 6: kr = 0.299, kb = 0.114; break;   // BT.601
    case 9: kr = 0.2627, kb = 0.0593; break; // BT.2020, non-constant luminance
    default: return std::nullopt;
    }
    const double kg = 1 - kr - kb;
    return Matrix{float(2 * (1 - kr)), float(-2 * kb * (1 - kb) / kg), float(-2 * kr * (1 - kr) / kg),
                  float(2 * (1 - kb))};
}

using Decoder = std::unique_ptr<de265_decoder_context, void (*)(de265_decoder_context *)>;

// An AV1 tile's picture, held until the tile is done with, and the decoder that made it.
struct Av1Picture
{
    Dav1dContext *context = nullptr;
    Dav1dPicture picture{};
    bool held = false;

    Av1Picture() = default;
    Av1Picture(const Av1Picture &) = delete;
    Av1Picture &operator=(const Av1Picture &) = delete;
    ~Av1Picture()
    {
        if (held)
            dav1d_picture_unref(&picture);
        if (context)
            dav1d_close(&context);
    }
};

// One decoded tile: its decoder, which holds the picture, and the picture's planes.
struct Tile
{
    Decoder decoder{nullptr, [](de265_decoder_context *d) { de265_free_decoder(d); }};
    std::unique_ptr<Av1Picture> av1;
    int width = 0;
    int height = 0;
    int bits = 8;
    int shiftX = 0; // chroma's subsampling
    int shiftY = 0;
    const std::uint8_t *planes[3] = {};
    int strides[3] = {};
    bool decoded = false;
    // libde265 warned of damage it stepped over: the part of the picture it left is whatever the
    // memory held, from one run to the next (docs/fuzzing.md).
    bool damaged = false;
};

// libde265's pictures in memory the game sets aside zeroed: where a damaged slice leaves its part of
// the picture undecoded, and libde265 says nothing of it, that part shows the same every time, and
// never memory the process held before (docs/fuzzing.md).
int zeroedPicture(de265_decoder_context *, de265_image_spec *wanted, de265_image *image, void *)
{
    const de265_chroma chroma = de265_get_chroma_format(image);
    const int shiftX = chroma == de265_chroma_420 || chroma == de265_chroma_422 ? 1 : 0;
    const int shiftY = chroma == de265_chroma_420 ? 1 : 0;
    const int alignment = std::max(wanted->alignment, 1);
    const int planes = chroma == de265_chroma_mono ? 1 : 3;
    for (int c = 0; c < planes; ++c) {
        const int width = c == 0 ? wanted->width : wanted->width >> shiftX;
        const int height = c == 0 ? wanted->height : wanted->height >> shiftY;
        // Room for two bytes a sample whatever the depth, so that no depth libde265 may decode at
        // writes past the plane; the stride is given in bytes, at the depth it says.
        const int bytes = std::clamp((de265_get_bits_per_pixel(image, c) + 7) / 8, 1, 2);
        const int stride = (width + alignment - 1) / alignment * alignment;
        const std::size_t size = std::size_t(stride) * 2 * std::size_t(height);
        // 16-byte aligned, as libde265's own are, and rounded up to whole 16 bytes.
        void *memory = width > 0 && height > 0 ? std::aligned_alloc(16, (size + 15) / 16 * 16) : nullptr;
        if (!memory) {
            // The planes set aside so far go back: libde265 releases no picture it was refused.
            for (int done = 0; done < c; ++done)
                std::free(de265_get_image_plane_user_data(image, done));
            return 0;
        }
        std::memset(memory, 0, size);
        de265_set_image_plane(image, c, memory, stride * bytes, memory);
    }
    return 1;
}

void releasePicture(de265_decoder_context *, de265_image *image, void *)
{
    for (int c = 0; c < 3; ++c)
        std::free(de265_get_image_plane_user_data(image, c));
}

de265_image_allocation zeroedAllocation{zeroedPicture, releasePicture};

// Whether libde265's warnings since the last asked name damage in the coded picture, rather than
// what it could not do as well as it would have liked.
bool warnedOfDamage(de265_decoder_context *decoder)
{
    bool damage = false;
    for (de265_error warning; (warning = de265_get_warning(decoder)) != DE265_OK;)
        damage |= warning != DE265_WARNING_NO_WPP_CANNOT_USE_MULTITHREADING
                && warning != DE265_WARNING_NUMBER_OF_THREADS_LIMITED_TO_MAXIMUM;
    return damage;
}

class TileDecoder
{
public:
    TileDecoder(int fd, const HeifTiles &tiles, const HevcConfig &config)
        : m_fd(fd)
        , m_tiles(tiles)
        , m_config(config)
    { }

    // The threads each AV1 tile's decoder may use: a picture of one tile has every processor to
    // itself, the tiles of a grid share them out among them. dav1d gives the same pixels however
    // many it uses.
    void useThreads(int threads) { m_codecThreads = std::max(1, threads); }

    // The colours the tiles' samples are converted by, set once before the first conversion.
    void useColour(const Matrix &matrix, bool fullRange)
    {
        m_matrix = matrix;
        m_fullRange = fullRange;
        // Eight-bit samples by tables in fixed point, 16 bits of fraction, rounded as the floats are.
        const float black = fullRange ? 0 : 16;
        const float lumaScale = fullRange ? 1 : 255.0f / 219;
        const float chromaScale = fullRange ? 1 : 255.0f / 224;
        const auto fixed = [](float v) { return std::int32_t(std::lround(v * 65536)); };
        for (int v = 0; v < 256; ++v) {
            const float chroma = (float(v) - 128) * chromaScale;
            m_luma[std::size_t(v)] = fixed((float(v) - black) * lumaScale + 0.5f);
            m_crToR[std::size_t(v)] = fixed(matrix.crToR * chroma);
            m_cbToG[std::size_t(v)] = fixed(matrix.cbToG * chroma);
            m_crToG[std::size_t(v)] = fixed(matrix.crToG * chroma);
            m_cbToB[std::size_t(v)] = fixed(matrix.cbToB * chroma);
        }
    }

    // The tile's picture; one not decoded when its data or its codec's library gives none.
    Tile decode(std::size_t index) const
    {
        Tile tile;
        const HeifTiles::Extent &extent = m_tiles.tiles[index];
        Bytes data(std::size_t(extent.length));
        if (!readExactly(m_fd, extent.offset, data.data(), data.size()))
            return tile;
        if (m_tiles.codec == HeifTiles::Codec::Av1)
            decodeAv1(data, tile);
        else
            decodeHevc(data, tile);
        return tile;
    }

    void decodeHevc(const Bytes &data, Tile &tile) const
    {
        tile.decoder.reset(de265_new_decoder());
        de265_decoder_context *decoder = tile.decoder.get();
        if (!decoder)
            return;
        de265_set_image_allocation_functions(decoder, &zeroedAllocation, nullptr);
        // libde265 alone, with no worker threads of its own: its threads decode a damaged picture
        // differently from one run to the next (fuzz_picturefile found it), and the same file must
        // always show the same.
        for (const Bytes &set : m_config.parameterSets)
            if (!de265_isOK(de265_push_NAL(decoder, set.data(), int(set.size()), 0, nullptr)))
                return;
        BoxReader units(data.data(), data.size());
        while (units.left() > 0) {
            const std::size_t length = std::size_t(units.number(m_config.lengthBytes));
            if (!units.ok() || length == 0 || length > units.left() || length > std::size_t(INT32_MAX))
                return;
            if (!de265_isOK(de265_push_NAL(decoder, units.here(), int(length), 0, nullptr)))
                return;
            units.skip(length);
        }
        if (!de265_isOK(de265_flush_data(decoder)))
            return;
        // Until the picture is out: libde265 has more to do for as long as it is not taken. It stays
        // the decoder's, in its queue, as long as the tile lives.
        const de265_image *image = nullptr;
        for (int more = 1; more && !image;) {
            more = 0;
            if (de265_decode(decoder, &more) != DE265_OK)
                break;
            image = de265_peek_next_picture(decoder);
        }
        tile.damaged = warnedOfDamage(decoder);
        if (image)
            describeHevc(image, tile);
    }

    void decodeAv1(const Bytes &data, Tile &tile) const
    {
        // The configuration's OBUs (a sequence header, as a rule) before the item's own.
        const std::size_t configBytes = m_tiles.config.size() > 4 ? m_tiles.config.size() - 4 : 0;
        Dav1dSettings settings;
        dav1d_default_settings(&settings);
        settings.n_threads = m_codecThreads;
        settings.max_frame_delay = 1;
        settings.all_layers = 0;
        settings.frame_size_limit = unsigned(kPictureMaxPixels);
        tile.av1 = std::make_unique<Av1Picture>();
        if (dav1d_open(&tile.av1->context, &settings) < 0)
            return;
        Dav1dData input{};
        std::uint8_t *buffer = dav1d_data_create(&input, configBytes + data.size());
        if (!buffer)
            return;
        std::copy_n(m_tiles.config.data() + (configBytes ? 4 : 0), configBytes, buffer);
        std::copy(data.begin(), data.end(), buffer + configBytes);
        int got = DAV1D_ERR(EAGAIN);
        while (input.sz > 0) {
            const int sent = dav1d_send_data(tile.av1->context, &input);
            if (sent < 0 && sent != DAV1D_ERR(EAGAIN))
                break;
            got = dav1d_get_picture(tile.av1->context, &tile.av1->picture);
            if (got != DAV1D_ERR(EAGAIN))
                break;
        }
        if (input.sz > 0)
            dav1d_data_unref(&input);
        // All of it sent: one decoding thread has the picture out now, or has none.
        if (got == DAV1D_ERR(EAGAIN))
            got = dav1d_get_picture(tile.av1->context, &tile.av1->picture);
        if (got != 0)
            return;
        tile.av1->held = true;
        describeAv1(tile.av1->picture, tile);
    }

    // Row y of the tile, count pixels from its left, as RGB samples at the tile's depth.
    void convertRow(const Tile &tile, int y, int count, std::uint16_t *out) const
    {
        const bool wide = tile.bits > 8;
        const float most = float((1 << tile.bits) - 1);
        const float half = float(1 << (tile.bits - 1));
        // A limited range's black, and its luma's and chroma's scale, at the picture's depth.
        const float black = m_fullRange ? 0 : float(16 << (tile.bits - 8));
        const float lumaScale = m_fullRange ? 1 : 255.0f / 219;
        const float chromaScale = m_fullRange ? 1 : 255.0f / 224;
        const auto row = [&](int plane, int at) {
            return tile.planes[plane] + std::size_t(at) * std::size_t(tile.strides[plane]);
        };
        const auto sample = [wide](const std::uint8_t *samples, int x) {
            return wide ? float(reinterpret_cast<const std::uint16_t *>(samples)[x]) : float(samples[x]);
        };
        const auto clamped = [most](float v) { return std::uint16_t(std::clamp(v + 0.5f, 0.0f, most)); };
        const std::uint8_t *luma = row(0, y);
        const std::uint8_t *blue = tile.planes[1] ? row(1, y >> tile.shiftY) : nullptr;
        const std::uint8_t *red = tile.planes[2] ? row(2, y >> tile.shiftY) : nullptr;
        for (int x = 0; x < count; ++x) {
            const float l = (sample(luma, x) - black) * lumaScale;
            const float u = blue ? (sample(blue, x >> tile.shiftX) - half) * chromaScale : 0;
            const float v = red ? (sample(red, x >> tile.shiftX) - half) * chromaScale : 0;
            out[3 * x] = clamped(l + m_matrix.crToR * v);
            out[3 * x + 1] = clamped(l + m_matrix.cbToG * u + m_matrix.crToG * v);
            out[3 * x + 2] = clamped(l + m_matrix.cbToB * u);
        }
    }

    // The same for a tile of eight bits, straight to the bytes shown.
    void convertRow8(const Tile &tile, int y, int count, std::uint8_t *out) const
    {
        const std::uint8_t *luma = tile.planes[0] + std::size_t(y) * std::size_t(tile.strides[0]);
        const int chromaRow = y >> tile.shiftY;
        const std::uint8_t *blue =
                tile.planes[1] ? tile.planes[1] + std::size_t(chromaRow) * std::size_t(tile.strides[1]) : nullptr;
        const std::uint8_t *red =
                tile.planes[2] ? tile.planes[2] + std::size_t(chromaRow) * std::size_t(tile.strides[2]) : nullptr;
        const auto byte = [](std::int32_t v) { return std::uint8_t(std::clamp(v >> 16, 0, 255)); };
        for (int x = 0; x < count; ++x) {
            const std::int32_t l = m_luma[luma[x]];
            const std::size_t u = blue ? blue[x >> tile.shiftX] : 128;
            const std::size_t v = red ? red[x >> tile.shiftX] : 128;
            out[3 * x] = byte(l + m_crToR[v]);
            out[3 * x + 1] = byte(l + m_cbToG[u] + m_crToG[v]);
            out[3 * x + 2] = byte(l + m_cbToB[u]);
        }
    }

private:
    std::array<std::int32_t, 256> m_luma{}, m_crToR{}, m_cbToG{}, m_crToG{}, m_cbToB{};

    // An AV1 picture's planes, its chroma's two of one stride.
    static void describeAv1(const Dav1dPicture &picture, Tile &tile)
    {
        tile.width = picture.p.w;
        tile.height = picture.p.h;
        tile.bits = picture.p.bpc;
        if (tile.width <= 0 || tile.height <= 0 || tile.bits < 8 || tile.bits > 16 || !picture.data[0])
            return;
        const Dav1dPixelLayout layout = picture.p.layout;
        tile.shiftX = layout == DAV1D_PIXEL_LAYOUT_I420 || layout == DAV1D_PIXEL_LAYOUT_I422 ? 1 : 0;
        tile.shiftY = layout == DAV1D_PIXEL_LAYOUT_I420 ? 1 : 0;
        tile.planes[0] = static_cast<const std::uint8_t *>(picture.data[0]);
        tile.strides[0] = int(picture.stride[0]);
        if (layout != DAV1D_PIXEL_LAYOUT_I400) {
            if (!picture.data[1] || !picture.data[2])
                return;
            for (int c = 1; c < 3; ++c) {
                tile.planes[c] = static_cast<const std::uint8_t *>(picture.data[c]);
                tile.strides[c] = int(picture.stride[1]);
            }
        }
        tile.decoded = true;
    }

    // An HEVC picture's planes, once every one is there and as large as the picture needs.
    static void describeHevc(const de265_image *image, Tile &tile)
    {
        const de265_chroma chroma = de265_get_chroma_format(image);
        tile.width = de265_get_image_width(image, 0);
        tile.height = de265_get_image_height(image, 0);
        tile.bits = de265_get_bits_per_pixel(image, 0);
        if (tile.width <= 0 || tile.height <= 0 || tile.bits < 8 || tile.bits > 16)
            return;
        tile.shiftX = chroma == de265_chroma_420 || chroma == de265_chroma_422 ? 1 : 0;
        tile.shiftY = chroma == de265_chroma_420 ? 1 : 0;
        const int planes = chroma == de265_chroma_mono ? 1 : 3;
        for (int c = 0; c < planes; ++c) {
            tile.planes[c] = de265_get_image_plane(image, c, &tile.strides[c]);
            const int shiftX = c == 0 ? 0 : tile.shiftX, shiftY = c == 0 ? 0 : tile.shiftY;
            if (!tile.planes[c] || de265_get_bits_per_pixel(image, c) != tile.bits
                || de265_get_image_width(image, c) < (tile.width + shiftX) >> shiftX
                || de265_get_image_height(image, c) < (tile.height + shiftY) >> shiftY)
                return;
        }
        tile.decoded = true;
    }

    int m_fd;
    const HeifTiles &m_tiles;
    const HevcConfig &m_config;
    Matrix m_matrix{};
    bool m_fullRange = true;
    int m_codecThreads = 1;
};

// job(i) for every i below count, on up to threads processors at once.
template <typename Job>
void onProcessors(std::size_t count, int threads, const Job &job)
{
    std::atomic_size_t next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < count;)
            job(i);
    };
    std::vector<std::thread> helpers;
    const int helping = std::min<int>(threads, int(count)) - 1;
    for (int t = 0; t < helping; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
}

// The tiles of indices, decoded on up to threads processors at once.
std::vector<Tile> decodeAll(const TileDecoder &decoder, const std::vector<std::size_t> &indices, int threads)
{
    std::vector<Tile> decoded(indices.size());
    onProcessors(indices.size(), threads, [&](std::size_t i) { decoded[i] = decoder.decode(indices[i]); });
    return decoded;
}

} // namespace

std::optional<DecodedPicture> decodeHeifTiles(int fd, const HeifTiles &tiles, RowSink &sink, int threads)
{
    const bool av1 = tiles.codec == HeifTiles::Codec::Av1;
    const std::optional<HevcConfig> config = av1 ? std::optional(HevcConfig{}) : configOf(tiles.config);
    if (!config || tiles.tiles.empty())
        return std::nullopt;
    TileDecoder decoder(fd, tiles, *config);
    decoder.useThreads(tiles.tiles.size() == 1 ? threads : 1);
    bool coloured = false;
    int transfer = tiles.transfer;
    int primaries = tiles.primaries;
    DecodedPicture result;
    result.orientation = tiles.orientation;

    // A picture of one tile is as large as it decodes to.
    int tileWidth = tiles.tileWidth;
    int tileHeight = tiles.tileHeight;
    int width = tiles.width;
    int height = tiles.height;
    std::vector<Tile> first;
    if (tiles.columns == 1 && tiles.rows == 1) {
        first = decodeAll(decoder, {0}, 1);
        if (first[0].damaged)
            return failedDecode(DecodeProblem::Damaged);
        if (!first[0].decoded)
            return std::nullopt;
        tileWidth = width = first[0].width;
        tileHeight = height = first[0].height;
    }
    result.size = QSize(width, height);
    if (refusedShape(width, height, sink, result))
        return result;
    if (!sink.start({result.size, true, true})) {
        result.problem = DecodeProblem::TooLarge;
        return result;
    }
    const ColumnSpan kept = sink.columns();
    const int firstColumn = std::clamp(kept.first, 0, width - 1) / tileWidth;
    const int lastColumn = std::clamp(kept.first + kept.count - 1, 0, width - 1) / tileWidth;
    const int spanLeft = firstColumn * tileWidth;
    const int spanWidth = std::min(width, (lastColumn + 1) * tileWidth) - spanLeft;
    // Rows of the tiles as shown, a band of them at a time, converted on every processor: each job
    // one tile's part of one row, so that a picture of one tile is converted on all of them too.
    const std::size_t rowBytes = std::size_t(spanWidth) * 3;
    std::vector<std::uint8_t> band(rowBytes * std::size_t(std::min(kBandRows, tileHeight)));
    std::optional<EightBits> eightBits;
    bool given = false; // whether any row went to the sink: until then, libheif may still try
    for (int tileRow = 0; tileRow < tiles.rows; ++tileRow) {
        const int top = tileRow * tileHeight;
        const int bottom = std::min(height, top + tileHeight);
        bool wanted = false;
        for (int y = top; y < bottom && !wanted; ++y)
            wanted = sink.wantsRow(y);
        if (!wanted)
            continue;
        if (sink.stopped()) {
            result.problem = DecodeProblem::Stopped;
            return result;
        }
        std::vector<Tile> row;
        if (!first.empty()) {
            row = std::move(first);
        } else {
            std::vector<std::size_t> indices;
            for (int column = firstColumn; column <= lastColumn; ++column)
                indices.push_back(std::size_t(tileRow) * std::size_t(tiles.columns) + std::size_t(column));
            row = decodeAll(decoder, indices, threads);
        }
        // A tile libde265 warned of damage in is refused, never shown, nor handed to libheif, which
        // would show it as libde265 left it.
        for (const Tile &tile : row)
            if (tile.damaged)
                return failedDecode(DecodeProblem::Damaged);
        for (const Tile &tile : row)
            if (!tile.decoded || tile.bits != row.front().bits || tile.width < std::min(tileWidth, spanWidth)
                || tile.height < bottom - top) {
                if (given)
                    return failedDecode(DecodeProblem::Damaged);
                return std::nullopt;
            }
        if (!coloured) {
            // An AV1 picture with no colour box is coloured as its sequence header says.
            int matrixCoefficients = tiles.matrix;
            bool fullRange = tiles.fullRange;
            const Av1Picture *first = row.front().av1.get();
            if (av1 && !tiles.colourBox && first && first->picture.seq_hdr) {
                const Dav1dSequenceHeader &sequence = *first->picture.seq_hdr;
                matrixCoefficients = int(sequence.mtrx);
                fullRange = sequence.color_range != 0;
                transfer = int(sequence.trc);
                primaries = int(sequence.pri);
            }
            const std::optional<Matrix> matrix = matrixOf(matrixCoefficients);
            if (!matrix)
                return given ? std::optional(failedDecode(DecodeProblem::Damaged)) : std::nullopt;
            decoder.useColour(*matrix, fullRange);
            coloured = true;
        }
        const SampleLight light = sampleLightOf(transfer, primaries, row.front().bits);
        const bool plain = light.bits == 8 && light.transfer == SampleLight::Transfer::Sdr;
        if (!plain && !eightBits)
            eightBits.emplace(light);
        for (int from = top; from < bottom; from += kBandRows) {
            const int to = std::min(bottom, from + kBandRows);
            const std::size_t rows = std::size_t(to - from);
            onProcessors(rows * row.size(), threads, [&](std::size_t job) {
                const int y = from + int(job / row.size());
                const std::size_t t = job % row.size();
                if (!sink.wantsRow(y))
                    return;
                const int left = int(t) * tileWidth;
                const int count = std::min(tileWidth, spanWidth - left);
                std::uint8_t *out = band.data() + std::size_t(y - from) * rowBytes + std::size_t(left) * 3;
                if (plain) {
                    decoder.convertRow8(row[t], y - top, count, out);
                    return;
                }
                thread_local std::vector<std::uint16_t> samples;
                samples.resize(std::size_t(count) * 3);
                decoder.convertRow(row[t], y - top, count, samples.data());
                eightBits->row(samples.data(), count, false, out);
            });
            for (int y = from; y < to; ++y) {
                if (!sink.wantsRow(y))
                    continue;
                sink.addRow({y, band.data() + std::size_t(y - from) * rowBytes, PixelFormat::Rgb24, spanWidth, spanLeft,
                             1, true});
                given = true;
            }
        }
    }
    return result;
}
