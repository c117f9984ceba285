// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "phonepictures.h"

#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>
#include <memory>

namespace {

// Exif's orientation as libheif names it: the turn from the stored picture to the upright one.
heif_orientation heifOrientation(int orientation)
{
    // libheif's enumerators carry Exif's own numbers, so 1 to 8 can be cast as they are; anything
    // else, such as 0 for no orientation, counts as upright.
    return orientation >= 1 && orientation <= 8 ? heif_orientation(orientation) : heif_orientation_normal;
}

// The write callback libheif calls for heifPicture: out is the pointer given to
// heif_context_write, here the result array, which grows with each block. The message is a
// literal, so it outlives the returned error.
heif_error appendTo(heif_context *, const void *data, size_t size, void *out)
{
    static_cast<QByteArray *>(out)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// An Exif block, as a camera writes it in a WebP's EXIF chunk: Intel's order, one entry.
QByteArray exifOrientationBlock(int orientation)
{
    // The length is given because the block holds zero bytes: read as a C string it would end
    // after its third character.
    QByteArray exif("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
    // Intel's order puts the low byte first, so the orientation is one byte followed by three
    // zeros that fill the entry's four-byte value. The other four zeros say that no further
    // directory follows, which makes 26 bytes in all.
    exif.append(char(orientation)).append(QByteArray(7, '\0'));
    return exif;
}

} // namespace

// Orientation is only recorded, never applied: the caller passes the pixels already turned as the
// camera would store them. A failed encoding gives an empty array, just as a missing encoder does.
QByteArray heifPicture(const QImage &picture, HeifCodec codec, int orientation, int quality)
{
    const bool alpha = picture.hasAlphaChannel();
    // These formats fix the order of the bytes in memory, red first, whatever format the picture
    // came in, and so match libheif's interleaved layouts below.
    const QImage rgb = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const std::unique_ptr<heif_context, void (*)(heif_context *)> context(heif_context_alloc(), heif_context_free);
    heif_encoder *encoder = nullptr;
    if (heif_context_get_encoder_for_format(
                context.get(), codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1, &encoder)
                .code
        != heif_error_Ok)
        return {};
    heif_encoder_set_lossy_quality(encoder, quality);
    // The encoders' fastest settings: the tests and the benchmark make pictures of up to 12 megapixels.
    if (codec == HeifCodec::Hevc)
        heif_encoder_set_parameter_string(encoder, "preset", "ultrafast");
    else
        heif_encoder_set_parameter_integer(encoder, "speed", 9);
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB,
                      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image);
    // A new image has no pixel memory until a plane is added. The width is in pixels, and 8 is the
    // bits per channel.
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    std::uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const int rowBytes = rgb.width() * (alpha ? 4 : 3);
    // Rows are copied one at a time because each side pads its lines in its own way: an RGB row 5
    // pixels wide is 15 bytes, but QImage starts the next one after 16.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + std::size_t(y) * std::size_t(stride), rgb.constScanLine(y), std::size_t(rowBytes));
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = heifOrientation(orientation);
    const heif_error encoded = heif_context_encode_image(context.get(), image, encoder, options, nullptr);
    // Everything but the context is released before the result is looked at, so a failed encoding
    // leaks nothing; the context frees itself on every return.
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    if (encoded.code != heif_error_Ok)
        return {};
    QByteArray out;
    heif_writer writer{1, appendTo};
    heif_context_write(context.get(), &writer, &out);
    return out;
}

QByteArray webpPicture(const QImage &picture, bool lossless, int orientation)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    uint8_t *encoded = nullptr;
    const std::size_t size = lossless
            ? WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(), int(rgba.bytesPerLine()), &encoded)
            : WebPEncodeRGBA(rgba.constBits(), rgba.width(), rgba.height(), int(rgba.bytesPerLine()), 90, &encoded);
    // A failed encoding reports size 0, which makes out empty here and ends the function at the
    // next check.
    QByteArray out(reinterpret_cast<const char *>(encoded), qsizetype(size));
    WebPFree(encoded);
    if (orientation < 1 || orientation > 8 || out.isEmpty())
        return out;
    const WebPData image{reinterpret_cast<const uint8_t *>(out.constData()), std::size_t(out.size())};
    // The 1 has the mux keep its own copy of the data, so it doesn't depend on out, which is
    // replaced while the mux still exists.
    WebPMux *mux = WebPMuxCreate(&image, 1);
    const QByteArray exif = exifOrientationBlock(orientation);
    const WebPData chunk{reinterpret_cast<const uint8_t *>(exif.constData()), std::size_t(exif.size())};
    WebPMuxSetChunk(mux, "EXIF", &chunk, 1);
    WebPData assembled{};
    WebPMuxAssemble(mux, &assembled);
    out = QByteArray(reinterpret_cast<const char *>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return out;
}

// The first frame sets the size of the canvas, so the others must be of the same size. No frames
// give an empty array.
QByteArray animatedWebp(const QList<QImage> &frames)
{
    if (frames.isEmpty())
        return {};
    const QSize size = frames.first().size();
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPAnimEncoder *encoder = WebPAnimEncoderNew(size.width(), size.height(), &options);
    WebPConfig config;
    WebPConfigInit(&config);
    int timestamp = 0;
    for (const QImage &frame : frames) {
        const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
        WebPPicture pic;
        WebPPictureInit(&pic);
        pic.width = rgba.width();
        pic.height = rgba.height();
        // Set before the import, which looks at it to decide whether to store the pixels as ARGB
        // or convert them to YUV.
        pic.use_argb = 1;
        WebPPictureImportRGBA(&pic, rgba.constBits(), int(rgba.bytesPerLine()));
        WebPAnimEncoderAdd(encoder, &pic, timestamp, &config);
        WebPPictureFree(&pic);
        timestamp += 100;
    }
    // A frame lasts until the next one's timestamp, so the last needs an end of its own: three
    // frames start at 0, 100 and 200 ms, and this call with no picture closes the third at 300.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData assembled{};
    WebPAnimEncoderAssemble(encoder, &assembled);
    QByteArray out(reinterpret_cast<const char *>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    WebPAnimEncoderDelete(encoder);
    return out;
}
