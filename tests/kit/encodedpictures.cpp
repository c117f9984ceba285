// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encodedpictures.h"

#include "pngwriter.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <gif_lib.h>

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <algorithm>
#include <vector>

// Paints pictures by formula and encodes pictures as JPEG, PNG, BMP or GIF in the variant a caller
// asks for. Special JPEGs go through rgbJpeg, which supplies the header and the row loop, while
// jpegInMemory creates, finishes and destroys the libjpeg object around them. A GIF is streamed
// into a byte array through the handle from gifInto, and the top-down BMP is an ordinary one
// patched after encoding. The functions share no state, and painted pixels follow from position
// and size alone, so each run paints the same picture.
QImage testCard(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // At width 64, red climbs from 0 to 63 * 255 / 64 = 251, so it never reaches 255.
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 0xff);
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format, bool progressive)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return data;
}

QByteArray jpegInMemory(const std::function<void(jpeg_compress_struct &)> &compress)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the object is created, since creation can already
    // report errors. The standard one ends the process on a fatal error, so no failure comes back
    // to the caller.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);
    compress(cinfo);
    // Finishing flushes the last bytes and sets buffer and length to their final values; the block
    // may have been replaced by larger ones on the way.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(length));
    // The block came from malloc and destroying the object does not release it; out already holds
    // its own copy.
    std::free(buffer);
    return out;
}

// The handle keeps the address of out, so out must stay alive and in place until the file is
// closed. Returning n tells giflib that the whole chunk was taken.
GifFileType *gifInto(QByteArray &out)
{
    int error = 0;
    return EGifOpen(
            &out,
            [](GifFileType *g, const GifByteType *bytes, int n) {
                static_cast<QByteArray *>(g->UserData)->append(reinterpret_cast<const char *>(bytes), n);
                return n;
            },
            &error);
}

// giflib wants a power of two for the palette size, so it is fixed at 256 and entries past the
// picture's own colours stay black.
ColorMapObject *gifPalette(const QImage &indexed)
{
    GifColorType colours[256] = {};
    for (int i = 0; i < indexed.colorCount(); ++i)
        colours[i] = {GifByteType(qRed(indexed.color(i))), GifByteType(qGreen(indexed.color(i))),
                      GifByteType(qBlue(indexed.color(i)))};
    return GifMakeMapObject(256, colours);
}

QByteArray gif(const QImage &picture, bool interlaced)
{
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out;
    int error = 0;
    GifFileType *file = gifInto(out);
    ColorMapObject *map = gifPalette(indexed);
    EGifPutScreenDesc(file, indexed.width(), indexed.height(), 8, 0, map);
    // A see-through colour of the picture's becomes the frame's transparent one.
    for (int i = 0; i < indexed.colorCount(); ++i) {
        if (qAlpha(indexed.color(i)) != 0)
            continue;
        // The block applies to the image that follows it, so it goes out before the image
        // descriptor. A frame has room for one transparent index, hence the stop at the first
        // match.
        GraphicsControlBlock control{};
        control.TransparentColor = i;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension);
        break;
    }
    // With no palette given here, the frame uses the screen's.
    EGifPutImageDesc(file, 0, 0, indexed.width(), indexed.height(), interlaced, nullptr);
    // Interlaced rows are stored every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    // giflib stores rows in the order it gets them. With 10 interlaced rows the passes send 0 8,
    // then 4, then 2 6, then 1 3 5 7 9.
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? starts[pass] : 0; y < indexed.height(); y += interlaced ? steps[pass] : 1)
            EGifPutLine(file, const_cast<GifPixelType *>(indexed.constScanLine(y)), indexed.width());
    // Closing writes the trailer and frees the handle. The palette is freed separately because
    // giflib made its own copy for the screen.
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return out;
}

QByteArray interlacedPng(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // The row is found from y alone, so rows may be asked for in any order or more than once.
    return pngInMemory({.size = rgb.size(), .interlaced = true}, [&rgb](int y, std::vector<png_byte> &row) {
        std::copy_n(rgb.constScanLine(y), row.size(), row.begin());
    });
}

// The pattern repeats every 256 pixels each way: (300, 10) gives red 44, green 10 and blue 54.
QRgb largePngPixel(int x, int y) { return qRgb(x & 0xff, y & 0xff, (x + y) & 0xff); }

bool writeLargePng(const QString &path, QSize size)
{
    // Fast and still small: each row is the one above it, shifted by one in green and blue.
    return writePngFile(path, {.size = size, .compressionLevel = 1}, [](int y, std::vector<png_byte> &row) {
        for (std::size_t x = 0; x < row.size() / 3; ++x) {
            const QRgb p = largePngPixel(int(x), y);
            row[x * 3] = png_byte(qRed(p));
            row[x * 3 + 1] = png_byte(qGreen(p));
            row[x * 3 + 2] = png_byte(qBlue(p));
        }
    });
}

bool writePhoto(const QString &path, QSize size, bool progressive)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The remainder by 17 adds 0 to 16 levels of fine grain to green. At (700, 130) red is 100
        // + 10 = 110, green 22 + 13 = 35 and blue 26.
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x / 7 + y / 13) & 0xff, (x * y / 4096 + (x ^ y) % 17) & 0xff, (y / 5) & 0xff);
    }
    // Naming the format makes the file a JPEG whatever the path's suffix.
    QImageWriter writer(path, "JPEG");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image);
}

QByteArray rgbJpeg(const QImage &picture, const std::function<void(jpeg_compress_struct &)> &setUp)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    return jpegInMemory([&](jpeg_compress_struct &cinfo) {
        cinfo.image_width = JDIMENSION(rgb.width());
        cinfo.image_height = JDIMENSION(rgb.height());
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on the input colour space, so that is set first; they would also
        // overwrite the caller's changes, so setUp runs after them and before compression starts.
        jpeg_set_defaults(&cinfo);
        setUp(cinfo);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
    });
}

// Call it once the defaults have filled in the three components. With 2 x 2, one sample of each
// chroma component covers four of luma.
void setLumaSampling(jpeg_compress_struct &cinfo, int h, int v)
{
    cinfo.comp_info[0].h_samp_factor = h;
    cinfo.comp_info[0].v_samp_factor = v;
    for (int c = 1; c < 3; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
}

QByteArray arithmeticJpeg(const QImage &picture)
{
    return rgbJpeg(picture, [](jpeg_compress_struct &cinfo) { cinfo.arith_code = TRUE; });
}

QByteArray sampledJpeg(const QImage &picture, int h, int v)
{
    return rgbJpeg(picture, [&](jpeg_compress_struct &cinfo) {
        jpeg_set_quality(&cinfo, 95, TRUE);
        setLumaSampling(cinfo, h, v);
    });
}

QByteArray topDownBmp(const QImage &picture)
{
    QByteArray data = encoded(picture.convertToFormat(QImage::Format_RGB888), "BMP");
    const auto u32 = [&](int at) {
        return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 | quint32(quint8(data[at + 2])) << 16
                | quint32(quint8(data[at + 3])) << 24;
    };
    // The header holds little-endian fields: pixel data offset at byte 10, width at 18, height at
    // 22. Rows are padded to a multiple of 4 bytes, so a width of 10 takes 30 bytes and a stride
    // of 32.
    const int offset = int(u32(10));
    const int height = int(u32(22));
    const int stride = (int(u32(18)) * 3 + 3) / 4 * 4;
    // Two's complement, low byte first: a height of 48 becomes D0 FF FF FF.
    const quint32 negative = quint32(-height);
    for (int i = 0; i < 4; ++i)
        data[22 + i] = char((negative >> (8 * i)) & 0xff);
    // Rows are taken from this copy because data is overwritten in place; with three rows, row 0
    // receives the stored row 2.
    QByteArray rows = data.mid(offset);
    for (int y = 0; y < height; ++y)
        data.replace(offset + y * stride, stride, rows.mid((height - 1 - y) * stride, stride));
    return data;
}
