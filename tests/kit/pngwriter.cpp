// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pngwriter.h"

#include <QFile>

#include <cstdio>

namespace {

// Samples per pixel, which write multiplies by the depth to size a row: 16-bit RGBA takes 4 x 16 =
// 64 bits a pixel.
int channels(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1; // grey, or palette indexes
    }
}

// The part both public functions share. They set up the output before calling it and destroy the
// libpng structures after it.
void write(png_structp png, png_infop info, const PngRecipe &recipe, const PngRows &rows)
{
    // This has to come before the header is set, since png_set_IHDR checks the size against the
    // limits in force.
    if (!recipe.libpngLimits) {
        png_set_check_for_invalid_index(png, -1);
        png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    }
    png_set_IHDR(png, info, png_uint_32(recipe.size.width()), png_uint_32(recipe.size.height()), recipe.depth,
                 recipe.colourType, recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // 0 is a real level, no compression, so only a negative number leaves zlib's default alone.
    if (recipe.compressionLevel >= 0)
        png_set_compression_level(png, recipe.compressionLevel);
    if (recipe.more)
        recipe.more(png, info);
    png_write_info(png, info);
    // Seven passes for Adam7. libpng picks each pass's pixels out of full rows, so every pass is
    // fed the whole picture again.
    const int passes = recipe.interlaced ? png_set_interlace_handling(png) : 1;
    const std::size_t bits = std::size_t(recipe.size.width()) * std::size_t(channels(recipe.colourType) * recipe.depth);
    // Rounded up to whole bytes: 10 pixels of 1-bit grey are 10 bits and need 2 bytes.
    std::vector<png_byte> row((bits + 7) / 8);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < recipe.size.height(); ++y) {
            // Cleared each time, so that rows need only set what isn't zero and nothing is left
            // over from the row before.
            std::fill(row.begin(), row.end(), png_byte(0));
            rows(y, row);
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
}

void appendTo(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the array that pngInMemory handed to png_set_write_fn.
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

} // namespace

QByteArray pngInMemory(const PngRecipe &recipe, const PngRows &rows)
{
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendTo, nullptr);
    write(png, info, recipe, rows);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool writePngFile(const QString &path, const PngRecipe &recipe, const PngRows &rows)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    write(png, info, recipe, rows);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a disk that fills up at the very end shows
    // here.
    return std::fclose(file) == 0;
}
