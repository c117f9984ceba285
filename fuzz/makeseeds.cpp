// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzers' seed corpus: small intact pictures in every variant the decoders handle, each
// made here by the format's own encoder, so that fuzzing starts from every path a real file takes.
//   makeseeds SEEDS          writes SEEDS/<decoder> for each format (jpeg, png, gif), and SEEDS/giflzw
//   makeseeds --crafted DIR  writes the hand-built hostile files into DIR/jpeg, DIR/png and DIR/gif
#include "encodedpictures.h"
#include "heifwriter.h"
#include "hostilepictures.h"
#include "phonepictures.h"
#include "pngwriter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include <gif_lib.h>

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <cstdint>
#include <vector>

namespace {

// Writes one file and creates its folder, parents included, if it is missing. An empty content
// counts as a failure, so a seed that could not be built, such as the nothing lzwSeed returns when
// it finds no image, is reported here and not saved as an empty file. The result of mkpath goes
// unchecked because the open after it fails in the same case.
bool write(const QString &folder, const QString &name, const QByteArray &content)
{
    QDir().mkpath(folder);
    QFile file(folder + '/' + name);
    if (content.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        std::fprintf(stderr, "makeseeds: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// ---- JPEG

enum class Colours { Rgb, Grey, Cmyk, Ycck };

// One row of the table in writeJpegSeeds. The rows are filled by position, so a new field belongs
// at the end: put anywhere else it would silently shift the numbers after it.
struct JpegVariant
{
    const char *name;
    QSize size;
    Colours colours = Colours::Rgb;
    bool progressive = false;
    // In units of the colour components' 1: 2 and 2 keep one colour sample for four of luminance
    // (4:2:0), 2 and 1 one for two (4:2:2), 1 and 1 one for one (4:4:4).
    int hSampling = 2, vSampling = 2; // of the luminance, against the colour
    // Counted in rows of MCUs, not of pixels; 0 writes no restart markers. At 48 x 48 with 2 x 2
    // sampling an MCU is 16 x 16 pixels, so 1 restarts after 3 MCUs.
    int restartRows = 0;
    int orientation = 0; // an Exif block with this orientation, when not 0
    bool optimize = false;
};

// An Exif block holding only an orientation, in the order of Intel's processors.
QByteArray exifBlock(int orientation)
{
    // The length must be given: the text holds zero bytes, and without it QByteArray would stop
    // after the first four letters. The orientation is stored least significant byte first, so one
    // char and the zeros behind it are enough, and the block comes to 24 + 1 + 7 = 32 bytes.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif.append(char(orientation)).append(QByteArray(7, '\0'));
    return exif;
}

// Encodes the test card through libjpeg. The lambda sets the parameters, starts the compressor and
// feeds the rows; finishing is left to jpegInMemory. libjpeg fixes the order: input format,
// defaults, changes to the defaults, start, markers, rows.
QByteArray jpeg(const JpegVariant &variant)
{
    const QImage card = testCard(variant.size);
    return jpegInMemory([&](jpeg_compress_struct &cinfo) {
        cinfo.image_width = JDIMENSION(variant.size.width());
        cinfo.image_height = JDIMENSION(variant.size.height());
        // Cmyk and Ycck both hand libjpeg four CMYK samples a pixel; they differ in how the file
        // stores them.
        const bool ink = variant.colours == Colours::Cmyk || variant.colours == Colours::Ycck;
        cinfo.input_components = variant.colours == Colours::Grey ? 1 : ink ? 4 : 3;
        cinfo.in_color_space = variant.colours == Colours::Grey ? JCS_GRAYSCALE : ink ? JCS_CMYK : JCS_RGB;
        // Reads in_color_space, which must be set by now, and resets the other parameters, so each
        // change to them comes after it. It picks CMYK for CMYK input, which is why YCCK has to be
        // asked for next.
        jpeg_set_defaults(&cinfo);
        if (variant.colours == Colours::Ycck)
            jpeg_set_colorspace(&cinfo, JCS_YCCK);
        jpeg_set_quality(&cinfo, 80, TRUE);
        // Only the first component's factors are set; the others keep what the colour space gave
        // them. Setting the colour space rewrites the factors, so these lines cannot move above
        // it.
        cinfo.comp_info[0].h_samp_factor = variant.hSampling;
        cinfo.comp_info[0].v_samp_factor = variant.vSampling;
        cinfo.restart_in_rows = variant.restartRows;
        cinfo.optimize_coding = variant.optimize;
        // The scan script is built from the components and the colour space, so both must be final
        // here.
        if (variant.progressive)
            jpeg_simple_progression(&cinfo);
        jpeg_start_compress(&cinfo, TRUE);
        // libjpeg takes markers only between the start and the first row.
        if (variant.orientation) {
            const QByteArray exif = exifBlock(variant.orientation);
            jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(exif.constData()),
                              unsigned(exif.size()));
        }
        // Four samples a pixel is the most a variant needs; grey uses the first quarter, RGB three
        // quarters.
        std::vector<JSAMPLE> row(std::size_t(variant.size.width()) * 4);
        // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own.
        while (cinfo.next_scanline < cinfo.image_height) {
            // The card is read as 32 bits a pixel, so testCard must go on returning such a format.
            const auto *pixels = reinterpret_cast<const QRgb *>(card.constScanLine(int(cinfo.next_scanline)));
            for (int x = 0; x < variant.size.width(); ++x) {
                const QRgb p = pixels[x];
                JSAMPLE *out = row.data() + std::size_t(x) * std::size_t(cinfo.input_components);
                if (variant.colours == Colours::Grey) {
                    out[0] = JSAMPLE(qGray(p));
                } else if (ink) {
                    out[0] = JSAMPLE(qRed(p));
                    out[1] = JSAMPLE(qGreen(p));
                    out[2] = JSAMPLE(qBlue(p));
                    // Stays within a sample: 200 at x = 0, 255 at x = 55, then 200 again.
                    out[3] = JSAMPLE(200 + x % 56);
                } else {
                    out[0] = JSAMPLE(qRed(p));
                    out[1] = JSAMPLE(qGreen(p));
                    out[2] = JSAMPLE(qBlue(p));
                }
            }
            JSAMPROW rows[] = {row.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
    });
}

bool writeJpegSeeds(const QString &seeds)
{
    const QString folder = seeds + QStringLiteral("/jpeg");
    // Sizes such as 37 x 29 are no multiple of the MCU, so their right and bottom blocks are
    // partly padding.
    const JpegVariant variants[] = {
            {"baseline-420.jpg", {40, 30}},
            {"baseline-444.jpg", {30, 40}, Colours::Rgb, false, 1, 1},
            {"baseline-422-odd.jpg", {37, 29}, Colours::Rgb, false, 2, 1},
            {"baseline-restarts.jpg", {48, 48}, Colours::Rgb, false, 2, 2, 1},
            {"baseline-optimized.jpg", {33, 27}, Colours::Rgb, false, 2, 2, 0, 0, true},
            {"progressive.jpg", {40, 30}, Colours::Rgb, true},
            {"progressive-restarts.jpg", {48, 40}, Colours::Rgb, true, 2, 2, 1},
            {"grey.jpg", {30, 40}, Colours::Grey},
            {"grey-progressive.jpg", {40, 30}, Colours::Grey, true},
            {"cmyk.jpg", {32, 32}, Colours::Cmyk, false, 1, 1},
            {"cmyk-progressive.jpg", {32, 26}, Colours::Cmyk, true, 1, 1},
            {"ycck.jpg", {26, 32}, Colours::Ycck, false, 1, 1},
            {"tall.jpg", {26, 400}, Colours::Rgb},
            {"wide.jpg", {400, 26}, Colours::Grey},
            {"exif-upright.jpg", {40, 30}, Colours::Rgb, false, 2, 2, 0, 1},
            {"exif-turned.jpg", {40, 30}, Colours::Rgb, false, 2, 2, 0, 6},
            {"exif-mirrored-progressive.jpg", {30, 40}, Colours::Rgb, true, 2, 2, 0, 5},
            // Larger than the board's square, which the whole-file target reduces.
            {"large.jpg", {400, 340}, Colours::Rgb},
            {"large-progressive.jpg", {340, 400}, Colours::Rgb, true},
    };
    // The &= does not short-circuit as && would: after a failed write the remaining seeds are
    // still made, and each failure gets its own message.
    bool ok = true;
    for (const JpegVariant &variant : variants)
        ok &= write(folder, QString::fromLatin1(variant.name), jpeg(variant));
    // Every sampling libjpeg-turbo's encoder writes, large enough to be reduced by half and cropped
    // into the board's square, and every orientation a camera records.
    for (const auto &[h, v] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}, {4, 1}, {1, 4}, {4, 2}, {2, 4}}) {
        // JPEG allows at most 10 blocks in an MCU. With one block for each of the two colour
        // components, 4 x 2 makes 8 + 1 + 1 = 10, just within it; 4 x 4 would make 18 and be
        // refused.
        const JpegVariant sampled{"", {1400, 700}, Colours::Rgb, false, h, v};
        // Padded after its end marker, which the decoder leaves alone, to the length that makes the
        // whole-file target read it as a player's square at 100 %: reduced to 4/8, then cropped.
        QByteArray file = jpeg(sampled);
        // Adds two bytes at most: a length of 3n gets one, 3n + 2 gets two, 3n + 1 none.
        while (file.size() % 3 != 1)
            file.append('\0');
        ok &= write(folder, QStringLiteral("sampled-%1x%2.jpg").arg(h).arg(v), file);
    }
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // Even orientations are progressive and odd ones baseline, so the eight files cover both
        // kinds.
        const JpegVariant turned{"", {40, 30}, Colours::Rgb, orientation % 2 == 0, 2, 2, 0, orientation};
        ok &= write(folder, QStringLiteral("exif-%1.jpg").arg(orientation), jpeg(turned));
        // The block alone, without a JPEG around it, because fuzz_exif hands its whole input to
        // the Exif reader.
        ok &= write(seeds + QStringLiteral("/exif"), QStringLiteral("orientation-%1").arg(orientation),
                    exifBlock(orientation));
    }
    ok &= write(folder, QStringLiteral("arithmetic.jpg"), arithmeticJpeg(testCard({32, 32})));
    // writeCrafted makes the same file with one scan more.
    ok &= write(folder, QStringLiteral("scans-100.jpg"), jpegOfScans(100));
    return ok;
}

// ---- PNG

struct PngVariant
{
    QSize size;
    // One of libpng's PNG_COLOR_TYPE values. It decides which depths are legal and whether a tRNS
    // chunk may be present; the callers keep to legal combinations, as nothing checks them here.
    int colourType;
    int depth;
    bool interlaced = false;
    bool transparency = false; // a tRNS chunk
    bool extras = false;       // text, compressed text, gamma, physical size, background, time
};

// Packs samples of the given depth into a row, most significant bits first, as PNG stores them.
void putSample(std::vector<png_byte> &row, int index, int depth, unsigned value)
{
    // The index counts samples, not pixels, so a caller with several channels multiplies x by
    // their number first.
    if (depth == 16) {
        row[std::size_t(index) * 2] = png_byte(value >> 8);
        row[std::size_t(index) * 2 + 1] = png_byte(value);
    } else if (depth == 8) {
        row[std::size_t(index)] = png_byte(value);
    } else {
        const int perByte = 8 / depth;
        // At depth 2, sample 5 is the second of the four in byte 1: 5 % 4 = 1, so the shift is 8 -
        // 2 * 2 = 4 and a value of 3 becomes 0x30.
        const int shift = 8 - depth * (index % perByte + 1);
        // Or-ed in, to keep the neighbours already packed into the byte. The row must therefore
        // start as zeros, and the value must fit the depth or it spills into the sample before it.
        row[std::size_t(index / perByte)] |= png_byte(value << shift);
    }
}

// Gives pngInMemory two callbacks: one sets the optional chunks on the info struct, the other
// fills a row of samples. The rows are drawn from the test card, except for palette pictures,
// which get a pattern of indices.
QByteArray png(const PngVariant &variant)
{
    const QImage card = testCard(variant.size);
    const int depth = variant.depth;
    const int type = variant.colourType;
    // Capped at 256, the largest palette PNG has; without the cap a depth of 16 would ask for
    // 65536 entries.
    const int colours = 1 << std::min(depth, 8);
    // The arrays and texts in here are gone when the lambda returns. That works because libpng
    // copies what the png_set calls are given.
    const auto chunks = [&](png_structp png, png_infop info) {
        std::vector<png_color> palette;
        std::vector<png_byte> alphas;
        for (int i = 0; i < colours; ++i) {
            palette.push_back({png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * 5)});
            // From transparent upwards: four colours give 0, 63, 127 and 191. Only the first half
            // goes into tRNS, here 0 and 63; PNG treats palette entries without an alpha as
            // opaque.
            alphas.push_back(png_byte(i * 255 / colours));
        }
        if (type == PNG_COLOR_TYPE_PALETTE)
            png_set_PLTE(png, info, palette.data(), colours);
        if (variant.transparency) {
            png_color_16 key{};
            // The largest sample of the depth, 15 at depth 4. For a grey picture that makes white
            // see-through. For RGB, green and blue stay 0, so the see-through colour is full red.
            key.gray = key.red = png_uint_16((1 << depth) - 1);
            if (type == PNG_COLOR_TYPE_PALETTE)
                png_set_tRNS(png, info, alphas.data(), colours / 2, nullptr);
            else
                png_set_tRNS(png, info, nullptr, 0, &key);
        }
        if (variant.extras) {
            png_text text[3] = {};
            char key0[] = "Title", key1[] = "Comment", key2[] = "Description";
            char value0[] = "Trevalo", value1[] = "seme per il fuzzer, seme per il fuzzer", value2[] = "prova";
            // Lengths leave out the closing zero. The iTXt entry gives its length in the field
            // after the one the other two use, hence the 0 before it. The texts are char arrays
            // because libpng's fields are not const.
            text[0] = {PNG_TEXT_COMPRESSION_NONE, key0, value0, sizeof value0 - 1, 0, nullptr, nullptr};
            text[1] = {PNG_TEXT_COMPRESSION_zTXt, key1, value1, sizeof value1 - 1, 0, nullptr, nullptr};
            text[2] = {PNG_ITXT_COMPRESSION_zTXt, key2, value2, 0, sizeof value2 - 1, nullptr, nullptr};
            png_set_text(png, info, text, 3);
            png_set_gAMA(png, info, 0.45455);
            png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
            png_color_16 background{};
            png_set_bKGD(png, info, &background);
            png_time time{2026, 12, 14, 12, 0, 0};
            png_set_tIME(png, info, &time);
        }
    };
    const int channels = type == PNG_COLOR_TYPE_RGB_ALPHA ? 4
            : type == PNG_COLOR_TYPE_RGB                  ? 3
            : type == PNG_COLOR_TYPE_GRAY_ALPHA           ? 2
                                                          : 1;
    // The largest sample; multiplying by it and dividing by 255 rescales 8 bits to the depth. At
    // depth 2, 128 becomes 128 * 3 / 255 = 1; at depth 16, 255 becomes 65535, and the product
    // still fits in an unsigned.
    const unsigned top = (1u << depth) - 1;
    // Depends on nothing but y and the card, so a row can be asked for again, or out of order, and
    // comes out the same, provided it arrives zeroed.
    const auto rows = [&](int y, std::vector<png_byte> &row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(card.constScanLine(y));
        for (int x = 0; x < variant.size.width(); ++x) {
            const QRgb p = pixels[x];
            const unsigned samples[] = {unsigned(qRed(p)), unsigned(qGreen(p)), unsigned(qBlue(p)),
                                        unsigned((x * 7 + y * 3) & 0xFF)};
            if (type == PNG_COLOR_TYPE_PALETTE) {
                // The remainder keeps each index inside the palette; two colours make a
                // chequerboard.
                putSample(row, x, depth, unsigned(x + y) % unsigned(colours));
            } else if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
                putSample(row, x * channels, depth, unsigned(qGray(p)) * top / 255);
                if (channels == 2)
                    putSample(row, x * 2 + 1, depth, samples[3] * top / 255);
            } else {
                for (int c = 0; c < channels; ++c)
                    putSample(row, x * channels + c, depth, samples[c] * top / 255);
            }
        }
    };
    return pngInMemory({.size = variant.size,
                        .colourType = type,
                        .depth = depth,
                        .interlaced = variant.interlaced,
                        .more = chunks},
                       rows);
}

bool writePngSeeds(const QString &seeds)
{
    const QString folder = seeds + QStringLiteral("/png");
    // The depths are those PNG allows for each colour type. The loops below make 41 files: 15
    // pairs of type and depth, plain and interlaced, and a transparent one for the 11 pairs
    // without an alpha channel.
    const struct
    {
        int type;
        const char *name;
        std::vector<int> depths;
    } kinds[] = {{PNG_COLOR_TYPE_GRAY, "grey", {1, 2, 4, 8, 16}},
                 {PNG_COLOR_TYPE_RGB, "rgb", {8, 16}},
                 {PNG_COLOR_TYPE_PALETTE, "palette", {1, 2, 4, 8}},
                 {PNG_COLOR_TYPE_GRAY_ALPHA, "grey-alpha", {8, 16}},
                 {PNG_COLOR_TYPE_RGB_ALPHA, "rgba", {8, 16}}};
    bool ok = true;
    for (const auto &kind : kinds) {
        for (const int depth : kind.depths) {
            const QByteArray base = QByteArray(kind.name) + '-' + QByteArray::number(depth);
            // PNG forbids a tRNS chunk in pictures that already have an alpha channel.
            const bool keyed = kind.type != PNG_COLOR_TYPE_GRAY_ALPHA && kind.type != PNG_COLOR_TYPE_RGB_ALPHA;
            ok &= write(folder, QString::fromLatin1(base + ".png"), png({{40, 30}, kind.type, depth}));
            ok &= write(folder, QString::fromLatin1(base + "-interlaced.png"), png({{30, 40}, kind.type, depth, true}));
            if (keyed)
                ok &= write(folder, QString::fromLatin1(base + "-transparent.png"),
                            png({{33, 27}, kind.type, depth, false, true}));
        }
    }
    ok &= write(folder, QStringLiteral("tall.png"), png({{26, 400}, PNG_COLOR_TYPE_RGB, 8}));
    ok &= write(folder, QStringLiteral("tall-interlaced.png"), png({{25, 400}, PNG_COLOR_TYPE_PALETTE, 4, true}));
    ok &= write(folder, QStringLiteral("wide.png"), png({{400, 27}, PNG_COLOR_TYPE_GRAY, 8}));
    ok &= write(folder, QStringLiteral("chunks.png"), png({{30, 30}, PNG_COLOR_TYPE_RGB, 8, false, false, true}));
    // At 3 x 2, the second, third and fifth of Adam7's seven passes hold no pixel, which a decoder
    // must skip without expecting data for them.
    ok &= write(folder, QStringLiteral("tiny-interlaced.png"), png({{3, 2}, PNG_COLOR_TYPE_RGB, 8, true}));
    ok &= write(folder, QStringLiteral("large-interlaced.png"), png({{360, 330}, PNG_COLOR_TYPE_PALETTE, 8, true}));
    return ok;
}

// ---- GIF

struct GifVariant
{
    const char *name;
    QSize size;
    bool version89 = true;
    bool interlaced = false;
    bool transparent = false;
    int frames = 1;
    // The offset frame also needs frames above 1, as the first frame covers the whole screen.
    bool extras = false; // a comment, a looping application block, a local palette and an offset frame
};

// giflib writes as it is called, so the order of the calls is the order of the file: version,
// screen, extensions, then for each frame its control block, descriptor and lines.
QByteArray gif(const GifVariant &variant)
{
    const QImage indexed =
            testCard(variant.size).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out;
    int error = 0;
    GifFileType *file = gifInto(out);
    // Owned here: giflib keeps a copy of its own, so this map is freed at the end, and so is each
    // frame's local one.
    ColorMapObject *map = gifPalette(indexed);
    // Must come before the screen descriptor, since the signature is written together with it.
    EGifSetGifVersion(file, variant.version89);
    EGifPutScreenDesc(file, indexed.width(), indexed.height(), 8, 0, map);
    if (variant.extras) {
        EGifPutExtension(file, COMMENT_EXT_FUNC_CODE, 5, "seme!");
        // The identifier and the loop data are two sub-blocks of one extension, so it is written
        // as leader, blocks and trailer, and not by a single call as the comment is.
        EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(file, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(file, 3, "\x01\x00\x00");
        EGifPutExtensionTrailer(file);
    }
    for (int frame = 0; frame < variant.frames; ++frame) {
        // A control block applies to the image that follows it, so it is written anew for each
        // frame, ahead of the descriptor.
        if (variant.transparent || variant.frames > 1) {
            GraphicsControlBlock control{};
            control.DisposalMode = DISPOSE_BACKGROUND;
            control.DelayTime = 10;
            // The index of the top left pixel, so at least that pixel of the first frame is sure
            // to be see-through.
            control.TransparentColor = variant.transparent ? int(indexed.pixelIndex(0, 0)) : NO_TRANSPARENT_COLOR;
            GifByteType bytes[4];
            const size_t length = EGifGCBToExtension(&control, bytes);
            EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), bytes);
        }
        // Later frames cover part of the screen, on a palette of their own.
        const bool partial = frame > 0 && variant.extras;
        const int left = partial ? 3 : 0, top = partial ? 2 : 0;
        // Shrunk by the offset so that the frame ends at the screen's edge: 32 x 28 becomes 29 x
        // 26 at (3, 2).
        const int width = indexed.width() - left, height = indexed.height() - top;
        ColorMapObject *local = partial ? gifPalette(indexed) : nullptr;
        EGifPutImageDesc(file, left, top, width, height, variant.interlaced, local);
        // giflib stores lines in the order given, so interlacing is done here. Ten rows go out as
        // 0 8, then 4, then 2 6, then 1 3 5 7 9. With three rows, as in tiny.gif, the second pass
        // is empty.
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < (variant.interlaced ? 4 : 1); ++pass)
            for (int y = variant.interlaced ? starts[pass] : 0; y < height; y += variant.interlaced ? steps[pass] : 1)
                EGifPutLine(file, const_cast<GifPixelType *>(indexed.constScanLine(y + top)) + left, width);
        if (local)
            GifFreeMapObject(local);
    }
    // Writes the trailer and frees giflib's own data; out is complete only after this.
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return out;
}

// The first frame of a GIF as the LZW fuzzer takes it: width, height, code size and data sub-blocks.
QByteArray lzwSeed(const QByteArray &gifFile)
{
    // Past the end it reads as 0, which ends a chain of sub-blocks and matches no block marker, so
    // a cut file ends in an empty result or a short one and not in a read outside the array.
    const auto byte = [&](qsizetype i) { return i < gifFile.size() ? std::uint8_t(gifFile[i]) : 0; };
    // Returns the position just after the empty sub-block that ends a chain. With 2, two bytes and
    // 0 starting at 10, it steps to 13 and returns 14.
    const auto skipBlocks = [&](qsizetype at) {
        while (at < gifFile.size() && byte(at) != 0)
            at += 1 + byte(at);
        return at + 1;
    };
    // The signature's 6 bytes and the screen descriptor's 7. Byte 10 holds the descriptor's flags:
    // the top bit says a palette follows, the low three bits its size, so 1 means 2 << 1 = 4
    // colours, 12 bytes.
    qsizetype at = 13;
    if (byte(10) & 0x80)
        at += 3 * (2 << (byte(10) & 7));
    // An extension is its marker, a label and sub-blocks, hence the 2.
    while (at < gifFile.size() && byte(at) == 0x21)
        at = skipBlocks(at + 2);
    if (byte(at) != 0x2C)
        return {};
    // After the separator come left and top, two bytes each, then the width and height taken here;
    // the flags are the descriptor's last byte.
    const QByteArray size = gifFile.mid(at + 5, 4);
    const std::uint8_t flags = byte(at + 9);
    at += 10;
    if (flags & 0x80)
        at += 3 * (2 << (flags & 7));
    // The position is now at the minimum code size, one byte before the first sub-block. The slice
    // runs from it through the closing empty sub-block, so the seed has the layout fuzz_giflzw
    // reads: four bytes of size, the code size at 4, data from 5.
    const qsizetype end = skipBlocks(at + 1);
    return size + gifFile.mid(at, end - at);
}

// ---- HEIF and WebP

// A picture with see-through corners, for the formats that keep alpha.
QImage withSeeThroughCorner(QSize size)
{
    // The format must hold alpha, or the transparent pixels set below would turn opaque. The
    // cleared part is the top left third each way: 12 x 12 of 36 x 36.
    QImage picture = testCard(size).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size.height() / 3; ++y)
        for (int x = 0; x < size.width() / 3; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return picture;
}

bool writeHeifSeeds(const QString &seeds)
{
    const QString folder = seeds + QStringLiteral("/heif");
    bool ok = true;
    for (const auto &[name, codec] : {std::pair{"heic", HeifCodec::Hevc}, {"avif", HeifCodec::Av1}}) {
        const QString base = QString::fromLatin1(name);
        ok &= write(folder, base + "." + base, heifPicture(testCard({40, 30}), codec));
        ok &= write(folder, base + "-turned-6." + base, heifPicture(testCard({30, 40}), codec, 6));
        ok &= write(folder, base + "-mirrored-5." + base, heifPicture(testCard({32, 24}), codec, 5));
        ok &= write(folder, base + "-alpha." + base, heifPicture(withSeeThroughCorner({36, 36}), codec));
        // Larger than the board's square, which the whole-file target reduces.
        ok &= write(folder, base + "-large." + base, heifPicture(testCard({400, 340}), codec, 1, 50));
        // Laid out item by item, as a phone lays out its photos: a grid of four tiles of 64, an
        // overlay, an iden, a thumbnail as the primary item.
        const CodedPicture tile = codedPicture(testCard({64, 64}), codec);
        const HeifItem coded = codedItem(tile);
        ok &= write(
                folder, base + "-grid." + base,
                heifOfItems({gridItem(2, 2, {120, 100}, {2, 3, 4, 5}, {120, 100}), coded, coded, coded, coded}, codec));
        ok &= write(folder, base + "-overlay." + base,
                    heifOfItems({overlayItem({80, 70}, {2}, {80, 70}), coded}, codec));
        ok &= write(folder, base + "-iden." + base,
                    heifOfItems({HeifItem{"iden", {}, {ispeBox({64, 64})}, {2}, false}, coded}, codec));
        HeifItem thumbnail = codedItem(codedPicture(testCard({16, 16}), codec));
        thumbnail.thumbnailOf = 2;
        ok &= write(folder, base + "-thumbnail-first." + base, heifOfItems({thumbnail, coded}, codec));
    }
    ok &= write(folder, QStringLiteral("sequence-alone.heic"), heifSequenceOnly());
    return ok;
}

bool writeWebpSeeds(const QString &seeds)
{
    const QString folder = seeds + QStringLiteral("/webp");
    bool ok = true;
    ok &= write(folder, QStringLiteral("lossy.webp"), webpPicture(testCard({40, 30})));
    ok &= write(folder, QStringLiteral("lossless.webp"), webpPicture(testCard({30, 40}), true));
    ok &= write(folder, QStringLiteral("alpha.webp"), webpPicture(withSeeThroughCorner({36, 36})));
    ok &= write(folder, QStringLiteral("alpha-lossless.webp"), webpPicture(withSeeThroughCorner({36, 36}), true));
    for (const int orientation : {3, 6, 8})
        ok &= write(folder, QStringLiteral("exif-%1.webp").arg(orientation),
                    webpPicture(testCard({40, 30}), false, orientation));
    // The third frame is a mirrored card, so it differs from the first.
    ok &= write(folder, QStringLiteral("animated.webp"),
                animatedWebp({testCard({32, 32}), withSeeThroughCorner({32, 32}), testCard({32, 32}).mirrored()}));
    // Larger than the board's square: reduced as it is decoded.
    ok &= write(folder, QStringLiteral("large.webp"), webpPicture(testCard({700, 400})));
    ok &= write(folder, QStringLiteral("large-lossless.webp"), webpPicture(testCard({400, 700}), true));
    return ok;
}

// The GIFs, and their frames' LZW data alone for the LZW decoder's fuzzer.
bool writeGifSeeds(const QString &seeds)
{
    const QString gifFolder = seeds + QStringLiteral("/gif");
    const QString lzwFolder = seeds + QStringLiteral("/giflzw");
    const GifVariant variants[] = {
            {"87a.gif", {40, 30}, false},
            {"89a.gif", {30, 40}},
            {"interlaced.gif", {33, 27}, true, true},
            {"transparent.gif", {40, 30}, true, false, true},
            {"frames.gif", {30, 30}, true, false, false, 3},
            {"frames-extras.gif", {32, 28}, true, true, true, 2, true},
            {"tall.gif", {26, 400}},
            {"tiny.gif", {2, 3}, true, true},
            {"large.gif", {330, 360}, true, true},
    };
    bool ok = true;
    for (const GifVariant &variant : variants) {
        const QByteArray file = gif(variant);
        const QString name = QString::fromLatin1(variant.name);
        ok &= write(gifFolder, name, file);
        // Takes off ".gif", so the names in the table must end in those four characters. The seed
        // holds the first frame only, whatever the number of frames.
        ok &= write(lzwFolder, name.chopped(4) + QStringLiteral(".lzw"), lzwSeed(file));
    }
    ok &= write(gifFolder, QStringLiteral("packed.gif"), lzwBombGif({300, 300}, 2));
    ok &= write(lzwFolder, QStringLiteral("packed.lzw"), lzwSeed(lzwBombGif({300, 300}, 1)));
    return ok;
}

// Kept apart from the seeds: main runs this only for --crafted. As there, a failed file does not
// stop the others.
bool writeCrafted(const QString &folder)
{
    bool ok = true;
    ok &= write(folder + "/jpeg", QStringLiteral("refinement-sent-494-times.jpg"), repeatedRefinementJpeg(494));
    ok &= write(folder + "/jpeg", QStringLiteral("first-scan-twice.jpg"), repeatedFirstScanJpeg());
    ok &= write(folder + "/jpeg", QStringLiteral("scans-101.jpg"), jpegOfScans(101));
    ok &= write(folder + "/jpeg", QStringLiteral("13-passes-over-100-megapixels.jpg"),
                greyProgressiveJpeg({10000, 10000}, heaviestScans(13)));
    ok &= write(folder + "/png", QStringLiteral("side-of-1048577.png"), pngClaiming(1'048'577, 30));
    ok &= write(folder + "/gif", QStringLiteral("lzw-bomb-5x100-megapixels.gif"), lzwBombGif({10000, 10000}, 5));
    ok &= write(folder + "/gif", QStringLiteral("frames-5001.gif"), manyFramesGif(5001));
    ok &= write(folder + "/png", QStringLiteral("palette-of-4-indexed-to-255.png"), shortPalettePng());
    ok &= write(folder + "/png", QStringLiteral("width-0.png"), pngClaimingWidth(0));
    ok &= write(folder + "/jpeg", QStringLiteral("cmyk-progressive-claiming-10000x10000.jpg"),
                cmykJpegClaiming({10000, 10000}));
    ok &= write(folder + "/gif", QStringLiteral("index-past-palette.gif"), literalGif(2, 3));
    ok &= write(folder + "/gif", QStringLiteral("no-palette.gif"), literalGif(0, 0));
    ok &= write(folder + "/gif", QStringLiteral("screen-of-20000x20000.gif"), gifOfScreen({20000, 20000}));
    // Keeps the signature, the screen descriptor and a palette of 4 colours, 25 bytes, then starts
    // a comment whose sub-block announces 5 bytes and has 2.
    ok &= write(folder + "/gif", QStringLiteral("cut-inside-an-extension.gif"),
                literalGif(4, 0).left(6 + 7 + 3 * 4) + QByteArray("\x21\xFE\x05se", 5));
    return ok;
}

} // namespace

// Exits with 0 when all was written, 1 when a file failed or a decoder has no writer, 2 for wrong
// arguments.
int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--crafted")
        return writeCrafted(QFile::decodeName(argv[2])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeseeds SEEDS | makeseeds --crafted DIR\n");
        return 2;
    }
    const QString seeds = QFile::decodeName(argv[1]);
    // Every format of cmake/PictureFormats.cmake has its seeds, each in the folder named after its decoder.
    const QHash<QString, bool (*)(const QString &)> writers = {{QStringLiteral("jpeg"), writeJpegSeeds},
                                                               {QStringLiteral("png"), writePngSeeds},
                                                               {QStringLiteral("gif"), writeGifSeeds},
                                                               {QStringLiteral("heif"), writeHeifSeeds},
                                                               {QStringLiteral("webp"), writeWebpSeeds}};
    bool ok = true;
    // The list is a comma-separated string set at build time, and it decides what runs: a writer
    // in the table whose name is not in the list is not called.
    for (const QString &decoder : QStringLiteral(TREVALO_FORMAT_DECODERS).split(',')) {
        // Looked up before the call, because value gives a null function pointer for an unknown
        // name. Unlike a failed write this ends the run at once, and the folders already written
        // stay.
        if (!writers.contains(decoder)) {
            std::fprintf(stderr, "makeseeds: the format read by %s has no seeds yet\n", qPrintable(decoder));
            return 1;
        }
        ok &= writers.value(decoder)(seeds);
    }
    return ok ? 0 : 1;
}
