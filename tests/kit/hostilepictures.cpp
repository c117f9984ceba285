// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "hostilepictures.h"

#include "encodedpictures.h"
#include "phonepictures.h"
#include "pngwriter.h"

#include <zlib.h>

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

QByteArray greyJpeg(QSize size, const QList<JpegScan> &scans, bool noise)
{
    std::vector<jpeg_scan_info> script;
    for (const JpegScan &scan : scans)
        script.push_back({1, {0, 0, 0, 0}, scan.Ss, scan.Se, scan.Ah, scan.Al});
    return jpegInMemory([&](jpeg_compress_struct &cinfo) {
        cinfo.image_width = JDIMENSION(size.width());
        cinfo.image_height = JDIMENSION(size.height());
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        jpeg_set_defaults(&cinfo);
        if (noise)
            jpeg_set_quality(&cinfo, 100, TRUE);
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<JSAMPLE> row(std::size_t(size.width()), 128);
        JSAMPROW rows[] = {row.data()};
        std::uint32_t state = 2463534242u;
        while (cinfo.next_scanline < cinfo.image_height) {
            if (noise)
                for (JSAMPLE &sample : row) {
                    state ^= state << 13;
                    state ^= state >> 17;
                    state ^= state << 5;
                    sample = JSAMPLE(state >> 24);
                }
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
    });
}

} // namespace

QByteArray greyProgressiveJpeg(QSize size, const QList<JpegScan> &scans) { return greyJpeg(size, scans, false); }

QByteArray noisyProgressiveJpeg(QSize size, const QList<JpegScan> &scans) { return greyJpeg(size, scans, true); }

QByteArray progressiveJpegOfScans(const QImage &picture, int n)
{
    std::vector<jpeg_scan_info> script{{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
    const int bands = n - 1;
    for (int band = 0; band < bands; ++band) {
        const int component = band % 3;
        const int bandsOfComponent = (bands - component + 2) / 3;
        const int index = band / 3;
        const int Ss = 1 + index * 63 / bandsOfComponent;
        const int Se = (index + 1) * 63 / bandsOfComponent;
        script.push_back({1, {component, 0, 0, 0}, Ss, Se, 0, 0});
    }
    return rgbJpeg(picture, [&](jpeg_compress_struct &cinfo) {
        jpeg_set_quality(&cinfo, 95, TRUE);
        setLumaSampling(cinfo, 1, 1);
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    });
}

const QByteArray &slowestJpeg()
{
    static const QByteArray jpeg = noisyProgressiveJpeg({10000, 10000}, heaviestScans(12));
    return jpeg;
}

QList<JpegScan> heaviestScans(int n)
{
    // Each AC band: a first pass at Al = a, then a refinements; the DC the same with the rest.
    const int dcScans = std::clamp(n - 22, 1, 5);
    const int acScans = n - dcScans;
    const int firstBand = acScans / 2, secondBand = acScans - firstBand;
    QList<JpegScan> scans;
    const auto sentBitByBit = [&](int Ss, int Se, int count) {
        scans.append({Ss, Se, 0, count - 1});
        for (int bit = count - 1; bit > 0; --bit)
            scans.append({Ss, Se, bit, bit - 1});
    };
    sentBitByBit(0, 0, dcScans);
    sentBitByBit(1, 31, firstBand);
    sentBitByBit(32, 63, secondBand);
    return scans;
}

JpegScans jpegScans(const QByteArray &jpeg)
{
    JpegScans scans;
    const auto byte = [&](qsizetype i) { return i < jpeg.size() ? std::uint8_t(jpeg[i]) : 0; };
    qsizetype groupStart = -1; // where the tables of the next scan begin
    qsizetype pos = 2;         // after the start-of-image marker
    while (pos + 1 < jpeg.size()) {
        const std::uint8_t marker = byte(pos + 1);
        if (marker == 0xD9)
            break;
        const qsizetype end = pos + 2 + (byte(pos + 2) << 8 | byte(pos + 3));
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            groupStart = end; // the frame header: what comes after it belongs to the scans
        } else if (marker == 0xDA) {
            // The scan's coded data runs to the next marker that is neither a stuffed byte nor a restart.
            qsizetype data = end;
            while (data + 1 < jpeg.size()
                   && !(byte(data) == 0xFF && byte(data + 1) != 0 && (byte(data + 1) & 0xF8) != 0xD0))
                ++data;
            if (scans.groups.isEmpty())
                scans.prefix = jpeg.left(groupStart);
            scans.groups.append(jpeg.mid(groupStart, data - groupStart));
            groupStart = data;
            pos = data;
            continue;
        }
        pos = end;
    }
    scans.suffix = jpeg.mid(groupStart);
    return scans;
}

QByteArray repeatedRefinementJpeg(int repeats)
{
    // Each AC band sent at half precision, then refined to full: after the refinement, libjpeg takes
    // the same pair again as a valid first pass and refinement.
    const JpegScans scans = jpegScans(greyProgressiveJpeg({4096, 4096}, {{0, 0, 0, 0}, {1, 63, 0, 1}, {1, 63, 1, 0}}));
    QByteArray out = scans.prefix + scans.groups[0];
    for (int i = 0; i < repeats; ++i)
        out += scans.groups[1] + scans.groups[2];
    return out + scans.suffix;
}

QByteArray repeatedFirstScanJpeg()
{
    const JpegScans scans = jpegScans(encoded(testCard({64, 48}), "JPEG", true));
    QByteArray out = scans.prefix + scans.groups[0];
    for (const QByteArray &group : scans.groups)
        out += group;
    return out + scans.suffix;
}

QByteArray jpegOfScans(int scans, QSize size)
{
    const int refined = scans - 64;
    QList<JpegScan> script{{0, 0, 0, 0}};
    for (int k = 1; k < 64; ++k)
        script.append({k, k, 0, k <= refined ? 1 : 0});
    for (int k = 1; k <= refined; ++k)
        script.append({k, k, 1, 0});
    return greyProgressiveJpeg(size, script);
}

namespace {

// LZW codes, packed least significant bit first, in data sub-blocks of at most 255 bytes.
class CodeWriter
{
public:
    void put(int code, int width)
    {
        m_bits |= std::uint32_t(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray blocks()
    {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        QByteArray out;
        for (qsizetype i = 0; i < m_bytes.size(); i += 255) {
            const QByteArray block = m_bytes.mid(i, 255);
            out.append(char(block.size())).append(block);
        }
        return out.append('\0');
    }

private:
    QByteArray m_bytes;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

void putLittle16(QByteArray &out, int value) { out.append(char(value & 0xFF)).append(char(value >> 8 & 0xFF)); }

// A GIF header with a screen of the given size and a global palette of colours colours (a power of
// two from 2 to 256, or 0 for none).
QByteArray gifHeader(QSize screen, int colours = 4)
{
    QByteArray out("GIF89a");
    putLittle16(out, screen.width());
    putLittle16(out, screen.height());
    int sizeBits = 0;
    while (colours > (2 << sizeBits))
        ++sizeBits;
    out.append(char(colours ? 0x80 | sizeBits : 0)).append('\0').append('\0');
    for (int i = 0; i < colours; ++i)
        out.append(char(i * 255 / colours)).append(char(255 - i)).append(char(i & 1 ? 255 : 0));
    return out;
}

// A frame's image descriptor at the screen's corner, with no palette of its own, not interlaced.
QByteArray frameHeader(QSize frame)
{
    QByteArray out(1, ',');
    putLittle16(out, 0);
    putLittle16(out, 0);
    putLittle16(out, frame.width());
    putLittle16(out, frame.height());
    return out.append('\0');
}

// A frame of index 0 only: the codes name "0", "00", "000" and so on, each the very next code,
// until the table is full; then the longest string over and over.
QByteArray bombFrame(QSize frame)
{
    QByteArray out = frameHeader(frame).append('\2'); // codes start at 2 bits
    constexpr int kClear = 4, kEnd = 5, kFull = 4096;
    const auto codeOfLength = [](std::int64_t length) { return length == 1 ? 0 : int(length) + 4; };
    CodeWriter codes;
    int width = 3;
    int next = kEnd + 1;
    codes.put(kClear, width);
    std::int64_t remaining = std::int64_t(frame.width()) * frame.height();
    std::int64_t previous = 1;
    codes.put(0, width);
    --remaining;
    while (remaining > 0) {
        const std::int64_t longest = next < kFull ? previous + 1 : kFull - 1 - 4;
        const std::int64_t length = std::min(longest, remaining);
        codes.put(next < kFull && length == previous + 1 ? next : codeOfLength(length), width);
        remaining -= length;
        previous = length;
        if (next < kFull && ++next == (1 << width) && width < 12)
            ++width;
    }
    codes.put(kEnd, width);
    return out + codes.blocks();
}

} // namespace

QByteArray lzwBombGif(QSize frame, int frames)
{
    QByteArray out = gifHeader(frame);
    const QByteArray one = bombFrame(frame);
    for (int i = 0; i < frames; ++i)
        out += one;
    return out.append(';');
}

QByteArray manyFramesGif(int frames)
{
    QByteArray out = gifHeader({1, 1});
    const QByteArray one = bombFrame({1, 1});
    for (int i = 0; i < frames; ++i)
        out += one;
    return out.append(';');
}

QByteArray literalGif(int colours, int index)
{
    // Each pixel its own code: the table grows by one entry a code all the same, and the codes with it.
    constexpr int kCodeSize = 8, kClear = 1 << kCodeSize, kEnd = kClear + 1;
    CodeWriter codes;
    int width = kCodeSize + 1;
    int next = kEnd + 1;
    codes.put(kClear, width);
    for (int pixel = 0; pixel < 16; ++pixel) {
        codes.put(index, width);
        if (pixel > 0 && ++next == (1 << width) && width < 12)
            ++width;
    }
    codes.put(kEnd, width);
    return gifHeader({4, 4}, colours) + frameHeader({4, 4}).append(char(kCodeSize)) + codes.blocks() + ';';
}

QByteArray gifOfScreen(QSize screen) { return gifHeader(screen) + bombFrame({1, 1}) + ';'; }

QByteArray cmykJpegClaiming(QSize size)
{
    QByteArray out = jpegInMemory([](jpeg_compress_struct &cinfo) {
        cinfo.image_width = cinfo.image_height = 16;
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        jpeg_set_defaults(&cinfo);
        jpeg_simple_progression(&cinfo);
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<JSAMPLE> row(16 * 4, 100);
        JSAMPROW rows[] = {row.data()};
        while (cinfo.next_scanline < cinfo.image_height)
            jpeg_write_scanlines(&cinfo, rows, 1);
    });
    // The frame header: marker, length, precision, then height and width.
    const qsizetype frame = out.indexOf("\xFF\xC2");
    out[frame + 5] = char(size.height() >> 8);
    out[frame + 6] = char(size.height() & 0xFF);
    out[frame + 7] = char(size.width() >> 8);
    out[frame + 8] = char(size.width() & 0xFF);
    return out;
}

namespace {

// A PNG as libpng writes it, free of libpng's own limits, packed as tightly as zlib packs.
QByteArray hostilePng(PngRecipe recipe, const PngRows &rows)
{
    recipe.compressionLevel = 9;
    recipe.libpngLimits = false;
    return pngInMemory(recipe, rows);
}

} // namespace

QByteArray shortPalettePng()
{
    const auto palette = [](png_structp png, png_infop info) {
        png_color colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        png_set_PLTE(png, info, colours, 4);
    };
    return hostilePng({.size = {64, 64}, .colourType = PNG_COLOR_TYPE_PALETTE, .more = palette},
                      [](int y, std::vector<png_byte> &row) {
                          for (std::size_t x = 0; x < row.size(); ++x)
                              row[x] = png_byte((std::size_t(y) * 64 + x) % 256);
                      });
}

QByteArray pngClaimingWidth(quint32 width) { return pngClaiming(width, 4); }

QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray file = tallPng(4);
    // The signature (8 bytes), then IHDR's length and type (8), its width (4) and height (4); its
    // checksum covers type and data (17 bytes) and follows them.
    for (int i = 0; i < 4; ++i) {
        file[16 + i] = char(width >> (24 - 8 * i));
        file[20 + i] = char(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(file.constData() + 12), 17);
    for (int i = 0; i < 4; ++i)
        file[29 + i] = char(crc >> (24 - 8 * i));
    return file;
}

QByteArray tallPng(int rows)
{
    return hostilePng({.size = {1, rows}, .colourType = PNG_COLOR_TYPE_GRAY},
                      [](int y, std::vector<png_byte> &row) { row[0] = png_byte(y & 0xFF); });
}

QByteArray zeroPng(QSize size)
{
    return hostilePng({.size = size, .colourType = PNG_COLOR_TYPE_RGB_ALPHA, .depth = 16},
                      [](int, std::vector<png_byte> &) {});
}

QByteArray pngWithText(int textBytes)
{
    std::vector<char> spaces(std::size_t(textBytes) + 1, ' ');
    spaces.back() = '\0';
    char key[] = "Comment";
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_zTXt;
    text.key = key;
    text.text = spaces.data();
    text.text_length = std::size_t(textBytes);
    const auto withText = [&text](png_structp png, png_infop info) { png_set_text(png, info, &text, 1); };
    return hostilePng({.size = {32, 32}, .colourType = PNG_COLOR_TYPE_GRAY, .more = withText},
                      [](int y, std::vector<png_byte> &row) { row.assign(row.size(), png_byte(y * 8)); });
}

QByteArray webpAnimationOfCanvas(QSize canvas, int frames)
{
    const auto little = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i, value >>= 8)
            out.append(char(value & 0xFF));
        return out;
    };
    const auto chunk = [&](const char *type, const QByteArray &body) {
        return type + little(quint32(body.size()), 4) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    };
    // One pixel, coded by libwebp: the chunk after its file's RIFF and WEBP headers.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::red);
    const QByteArray still = webpPicture(pixel, true);
    const QByteArray vp8l = still.mid(12);
    // VP8X: the animation flag, the canvas less one a side; ANIM: background and loops; then the
    // frames, each at the corner, 1 x 1, a tenth of a second, drawn over the one before.
    QByteArray body =
            chunk("VP8X",
                  little(0x02, 4) + little(quint32(canvas.width() - 1), 3) + little(quint32(canvas.height() - 1), 3))
            + chunk("ANIM", little(0, 4) + little(0, 2));
    const QByteArray frame =
            chunk("ANMF",
                  little(0, 3) + little(0, 3) + little(0, 3) + little(0, 3) + little(100, 3) + little(0x02, 1) + vp8l);
    body += frame.repeated(frames);
    return "RIFF" + little(quint32(body.size() + 4), 4) + "WEBP" + body;
}
