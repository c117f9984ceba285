// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heiftiles.h"

#include "hdrlight.h"
#include "heifboxes.h"
#include "hevclibrary.h"

#include <dav1d/dav1d.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The rows converted at a time, before they go to the sink.
constexpr int kBandRows = 64;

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

// An HEVC tile's picture, held until the tile is done with.
struct HevcPicture
{
    const HevcLibrary *library = nullptr;
    AVFrame *frame = nullptr;

    HevcPicture() = default;
    HevcPicture(const HevcPicture &) = delete;
    HevcPicture &operator=(const HevcPicture &) = delete;
    ~HevcPicture()
    {
        if (frame)
            library->freeFrame(&frame);
    }
};

// One decoded tile: the picture its codec made, and the picture's planes.
struct Tile
{
    std::unique_ptr<HevcPicture> hevc;
    std::unique_ptr<Av1Picture> av1;
    int width = 0;
    int height = 0;
    int bits = 8;
    int shiftX = 0; // chroma's subsampling
    int shiftY = 0;
    const std::uint8_t *planes[3] = {};
    int strides[3] = {};
    bool decoded = false;
    // The codec found damage in the coded picture and went on: what it made of the damaged part is
    // not a picture to show (docs/fuzzing.md).
    bool damaged = false;
};

// libavcodec's pictures zeroed as they are set aside: where a damaged slice leaves its part of the
// picture undecoded, and nothing is said of it, that part shows the same every time, and never memory
// the process held before (docs/fuzzing.md).
int zeroedPicture(AVCodecContext *context, AVFrame *frame, int flags)
{
    const auto *library = static_cast<const HevcLibrary *>(context->opaque);
    const int made = library->defaultBuffer(context, frame, flags);
    if (made < 0)
        return made;
    for (AVBufferRef *buffer : frame->buf)
        if (buffer)
            std::memset(buffer->data, 0, buffer->size);
    return made;
}

class TileDecoder
{
public:
    TileDecoder(int fd, const HeifTiles &tiles)
        : m_fd(fd)
        , m_tiles(tiles)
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
        const bool av1 = m_tiles.codec == HeifTiles::Codec::Av1;
        Bytes data(std::size_t(extent.length) + (av1 ? 0 : AV_INPUT_BUFFER_PADDING_SIZE));
        if (!readExactly(m_fd, extent.offset, data.data(), std::size_t(extent.length)))
            return tile;
        if (av1)
            decodeAv1(data, tile);
        else
            decodeHevc(data, tile);
        return tile;
    }

    void decodeHevc(const Bytes &data, Tile &tile) const
    {
        const HevcLibrary *library = hevcLibrary();
        if (!library)
            return;
        const auto freeContext = [library](AVCodecContext *c) { library->freeContext(&c); };
        const std::unique_ptr<AVCodecContext, decltype(freeContext)> context(library->allocContext(library->decoder),
                                                                             freeContext);
        if (!context)
            return;
        // The hvcC box as it stands: libavcodec reads its parameter sets and the NAL units' length.
        context->extradata = static_cast<std::uint8_t *>(
                library->mallocZeroed(m_tiles.config.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context->extradata)
            return;
        std::copy(m_tiles.config.begin(), m_tiles.config.end(), context->extradata);
        context->extradata_size = int(m_tiles.config.size());
        // One thread a tile, as the tiles are shared out among the processors already; and a single
        // picture on one too, so that a damaged one decodes the same every time: with four slice
        // threads, 41 of 200 damaged copies of a picture gave another picture from one run to the next.
        context->thread_count = 1;
        context->err_recognition = AV_EF_EXPLODE;
        context->get_buffer2 = zeroedPicture;
        context->opaque = const_cast<HevcLibrary *>(library);
        // Damage libavcodec finds is refused, in the parameter sets, as it takes the data or as it
        // gives the picture; anything else it cannot do is left to libheif.
        const int opened = library->open(context.get(), library->decoder, nullptr);
        tile.damaged = opened == AVERROR_INVALIDDATA;
        if (opened < 0)
            return;
        const auto freePacket = [library](AVPacket *p) { library->freePacket(&p); };
        const std::unique_ptr<AVPacket, decltype(freePacket)> packet(library->allocPacket(), freePacket);
        if (!packet || data.size() > std::size_t(INT_MAX) - AV_INPUT_BUFFER_PADDING_SIZE)
            return;
        // The data read with the zeroed padding libavcodec may read past its end.
        packet->data = const_cast<std::uint8_t *>(data.data());
        packet->size = int(data.size() - AV_INPUT_BUFFER_PADDING_SIZE);
        const int sent = library->sendPacket(context.get(), packet.get());
        if (sent == AVERROR_INVALIDDATA) {
            tile.damaged = true;
            return;
        }
        if (sent < 0 || library->sendPacket(context.get(), nullptr) < 0)
            return;
        tile.hevc = std::make_unique<HevcPicture>();
        tile.hevc->library = library;
        tile.hevc->frame = library->allocFrame();
        if (!tile.hevc->frame)
            return;
        const int got = library->receiveFrame(context.get(), tile.hevc->frame);
        if (got == AVERROR_INVALIDDATA) {
            tile.damaged = true;
            return;
        }
        if (got < 0)
            return;
        const AVFrame &frame = *tile.hevc->frame;
        tile.damaged = frame.decode_error_flags != 0 || (frame.flags & AV_FRAME_FLAG_CORRUPT) != 0;
        describeHevc(library, frame, tile);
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

    // An HEVC picture's planes, when it is one of planar YCbCr or grey samples of one depth.
    static void describeHevc(const HevcLibrary *library, const AVFrame &frame, Tile &tile)
    {
        const AVPixFmtDescriptor *format = library->pixelFormat(AVPixelFormat(frame.format));
        tile.width = frame.width;
        tile.height = frame.height;
        if (!format || tile.width <= 0 || tile.height <= 0
            || (format->flags
                & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BE
                   | AV_PIX_FMT_FLAG_ALPHA))
            || !(format->flags & AV_PIX_FMT_FLAG_PLANAR || format->nb_components == 1)
            || (format->nb_components != 1 && format->nb_components != 3))
            return;
        tile.bits = format->comp[0].depth;
        if (tile.bits < 8 || tile.bits > 16)
            return;
        tile.shiftX = format->log2_chroma_w;
        tile.shiftY = format->log2_chroma_h;
        if (tile.shiftX > 1 || tile.shiftY > 1)
            return;
        for (int c = 0; c < format->nb_components; ++c) {
            const AVComponentDescriptor &component = format->comp[c];
            // Each component in a plane of its own, in the order Y, Cb, Cr, one sample a step.
            if (component.plane != c || component.depth != tile.bits || component.shift != 0 || component.offset != 0
                || component.step != (tile.bits > 8 ? 2 : 1) || !frame.data[c] || frame.linesize[c] <= 0)
                return;
            tile.planes[c] = frame.data[c];
            tile.strides[c] = frame.linesize[c];
        }
        tile.decoded = true;
    }

    int m_fd;
    const HeifTiles &m_tiles;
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

// The tiles of a grid's wanted rows, decoded in order on a pool of threads that goes on from one row
// to the next without waiting for the row's last tile: a row of seven tiles on two processors would
// leave one idle for the last. The pool is at most one row ahead of the row taken, so memory holds
// two rows of tiles, whatever the picture.
class TileRows
{
public:
    TileRows(const TileDecoder &decoder, std::vector<std::vector<std::size_t>> rows, int threads)
        : m_decoder(decoder)
        , m_indices(std::move(rows))
        , m_tiles(m_indices.size())
        , m_done(m_indices.size(), 0)
    {
        for (std::size_t r = 0; r < m_indices.size(); ++r) {
            m_tiles[r].resize(m_indices[r].size());
            for (std::size_t t = 0; t < m_indices[r].size(); ++t)
                m_order.push_back({r, t});
        }
        for (int t = 0; t < std::max(1, threads); ++t)
            m_workers.emplace_back([this] { work(); });
    }
    TileRows(const TileRows &) = delete;
    TileRows &operator=(const TileRows &) = delete;
    ~TileRows()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
    }

    // The wanted row r's tiles, once all are decoded; rows are taken in order, each once.
    std::vector<Tile> take(std::size_t r)
    {
        std::unique_lock lock(m_mutex);
        m_taking = r;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_done[r] == m_tiles[r].size(); });
        return std::move(m_tiles[r]);
    }

private:
    void work()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] {
                return m_ending || (m_next < m_order.size() && m_order[m_next].first <= m_taking + 1);
            });
            if (m_ending)
                return;
            const auto [r, t] = m_order[m_next++];
            lock.unlock();
            Tile tile = m_decoder.decode(m_indices[r][t]);
            lock.lock();
            m_tiles[r][t] = std::move(tile);
            ++m_done[r];
            m_changed.notify_all();
        }
    }

    const TileDecoder &m_decoder;
    const std::vector<std::vector<std::size_t>> m_indices;
    std::vector<std::pair<std::size_t, std::size_t>> m_order; // (row, tile) in decoding order
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::vector<Tile>> m_tiles;
    std::vector<std::size_t> m_done;
    std::size_t m_next = 0;
    std::size_t m_taking = 0;
    bool m_ending = false;
    std::vector<std::thread> m_workers;
};

} // namespace

std::optional<DecodedPicture> decodeHeifTiles(int fd, const HeifTiles &tiles, RowSink &sink, int threads)
{
    const bool av1 = tiles.codec == HeifTiles::Codec::Av1;
    if (tiles.tiles.empty() || (!av1 && !hevcLibrary()))
        return std::nullopt;
    TileDecoder decoder(fd, tiles);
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
        first.push_back(decoder.decode(0));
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
    std::vector<int> wantedRows;
    std::vector<std::vector<std::size_t>> wantedTiles;
    for (int tileRow = 0; tileRow < tiles.rows; ++tileRow) {
        const int top = tileRow * tileHeight;
        const int bottom = std::min(height, top + tileHeight);
        bool wanted = false;
        for (int y = top; y < bottom && !wanted; ++y)
            wanted = sink.wantsRow(y);
        if (!wanted)
            continue;
        wantedRows.push_back(tileRow);
        std::vector<std::size_t> &indices = wantedTiles.emplace_back();
        for (int column = firstColumn; column <= lastColumn; ++column)
            indices.push_back(std::size_t(tileRow) * std::size_t(tiles.columns) + std::size_t(column));
    }
    std::optional<TileRows> pool;
    if (first.empty())
        pool.emplace(decoder, wantedTiles, threads);
    for (std::size_t wanted = 0; wanted < wantedRows.size(); ++wanted) {
        const int top = wantedRows[wanted] * tileHeight;
        const int bottom = std::min(height, top + tileHeight);
        if (sink.stopped()) {
            result.problem = DecodeProblem::Stopped;
            return result;
        }
        std::vector<Tile> row = pool ? pool->take(wanted) : std::move(first);
        // A tile its codec found damaged is refused, never shown, nor handed to libheif, whose
        // libde265 would show whatever it made of it.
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
