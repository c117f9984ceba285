// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pngdecoder.h"

#include "filestream.h"
#include "rowsink.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <vector>

namespace {

struct Source
{
    std::FILE *file;
    bool ranOut = false;
};

void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, source->file) != length) {
        source->ranOut = true;
        png_error(png, "file ends too soon");
    }
}

[[noreturn]] void refuse(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng's warnings are about damage it stepped over (a bad ancillary chunk, a stray byte); the
// game shows a file only when nothing in it was stepped over.
void warningIsDamage(png_structp png, png_const_charp message) { refuse(png, message); }

// libpng can give a pass of an interlaced picture as a small picture of its own; its pixels are
// put where they belong in the corner. A plain picture has one pass that covers every pixel.
struct Pass
{
    int number; // 0 to 6; 0 for a plain picture
    int rows;
    int columns;
    bool interlaced;
    int row(int r) const { return interlaced ? int(PNG_ROW_FROM_PASS_ROW(unsigned(r), number)) : r; }
    int column(int c) const { return interlaced ? int(PNG_COL_FROM_PASS_COL(unsigned(c), number)) : c; }
};

// A pass with no pixels has rows or columns 0: libpng gives no row of it.
std::array<Pass, 7> passesOf(png_uint_32 width, png_uint_32 height, bool interlaced)
{
    std::array<Pass, 7> passes{};
    if (!interlaced) {
        passes[0] = {0, int(height), int(width), false};
        return passes;
    }
    for (int number = 0; number < 7; ++number)
        passes[std::size_t(number)] = {number, int(PNG_PASS_ROWS(height, number)), int(PNG_PASS_COLS(width, number)),
                                       true};
    return passes;
}

// A palette picture's colours with their alpha, and how many the file gives: an index past them is
// damage. libpng would expand it to black without a word (its own check lets the first index past
// the end through).
struct Palette
{
    std::array<QRgb, 256> colours{};
    int count = 0;
};

void readPalette(png_structp png, png_infop info, Palette &palette)
{
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alpha = nullptr;
    int alphas = 0;
    png_get_tRNS(png, info, &alpha, &alphas, nullptr);
    palette.count = std::clamp(count, 0, 256);
    for (int i = 0; i < palette.count; ++i) {
        const int a = i < alphas ? alpha[i] : 0xFF;
        palette.colours[std::size_t(i)] = qRgba(colours[i].red, colours[i].green, colours[i].blue, a);
    }
}

// Turns a row of palette indexes, one a byte, into ARGB in place, from the right so that no index is
// overwritten before it is read; false when an index has no colour.
bool paletteToArgb(const Palette &palette, std::vector<png_byte> &row, int columns)
{
    auto *out = reinterpret_cast<QRgb *>(row.data());
    for (int c = columns - 1; c >= 0; --c) {
        const int index = row[std::size_t(c)];
        if (index >= palette.count)
            return false;
        out[c] = palette.colours[std::size_t(index)];
    }
    return true;
}

// Asks libpng for 8-bit blue, green, red, alpha: the bytes of QImage::Format_ARGB32 in memory. A
// palette picture comes as its indexes, a byte each, for paletteToArgb.
void askForArgb32(png_structp png, bool palette)
{
    if (palette) {
        png_set_packing(png);
        return;
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// Everything that may be skipped by the longjmp lives in the caller's objects, written through
// references; nothing here needs destroying.
void decode(png_structp png, png_infop info, DecodedPicture &result, RowSink &sink, std::vector<png_byte> &row,
            Palette &palette)
{
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    result.size = QSize(int(std::min<png_uint_32>(width, INT32_MAX)), int(std::min<png_uint_32>(height, INT32_MAX)));
    // Before libpng sets aside its rows, a few of the width at up to eight bytes a pixel.
    if (refusedShape(width, height, sink, result))
        return;
    const bool alpha =
            (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (indexed)
        readPalette(png, info, palette);
    askForArgb32(png, indexed);
    png_read_update_info(png, info);

    if (!sink.start({QSize(int(width), int(height)), !interlaced, !alpha})) {
        result.problem = DecodeProblem::TooLarge;
        return;
    }
    row.resize(std::size_t(width) * 4);
    // Every row is read, though the sink may keep few: the checksums and the end chunk come last.
    // The passes are a plain array: a longjmp out of png_read_row skips every destructor here.
    const std::array<Pass, 7> passes = passesOf(width, height, interlaced);
    for (const Pass &pass : passes) {
        for (int r = 0; pass.columns > 0 && r < pass.rows; ++r) {
            if (sink.stopped()) {
                result.problem = DecodeProblem::Stopped;
                return;
            }
            png_read_row(png, row.data(), nullptr);
            if (indexed && !paletteToArgb(palette, row, pass.columns)) {
                result.problem = DecodeProblem::Damaged;
                result.detail = DecodeDetail::ColourNotInPalette;
                return;
            }
            const int y = pass.row(r);
            if (!sink.wantsRow(y))
                continue;
            const int step = pass.columns > 1 ? pass.column(1) - pass.column(0) : 1;
            sink.addRow({y, row.data(), PixelFormat::Argb32, pass.columns, pass.column(0), step, !alpha});
        }
    }
    png_read_end(png, nullptr);
}

DecodedPicture decodeFrom(std::FILE *file, RowSink &sink)
{
    DecodedPicture result;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, refuse, warningIsDamage);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        result.problem = DecodeProblem::TooLarge;
        return result;
    }
    Source source{file};
    std::vector<png_byte> row;
    Palette palette;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        result.problem = source.ranOut ? DecodeProblem::Truncated : DecodeProblem::Damaged;
        return result;
    }
    png_set_read_fn(png, &source, readBytes);
    // A checksum that fails is damage, in the chunks the picture needs and in the others alike.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_benign_errors(png, 0);
    // Any shape of picture the game takes, up to a row of 100 megapixels; libpng's own limits stop at
    // a million rows or columns.
    png_set_user_limits(png, png_uint_32(kPictureMaxPixels), png_uint_32(kPictureMaxPixels));
    // The picture needs its header, palette, transparency and pixels, nothing else: every other chunk
    // (text, colour profile, Exif) is passed over, its checksum still checked, so that none costs more
    // than reading it. A compressed text of 15 MiB in a 15 KiB file took 250 times the picture's time.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // Should a chunk be kept all the same: none may hold more than 16 MiB, far beyond an ICC profile or
    // an XMP packet of a real picture (a few hundred kilobytes), nor more of them be kept than libpng's
    // own default.
    png_set_chunk_malloc_max(png, 16 * 1024 * 1024);
    png_set_chunk_cache_max(png, 1000);
    decode(png, info, result, sink, row, palette);
    png_destroy_read_struct(&png, &info, nullptr);
    // Nothing may follow the end chunk: no PNG writer puts anything there, so whatever does is damage
    // or something else glued on.
    if (result.problem == DecodeProblem::None && std::fgetc(file) != EOF)
        result.problem = DecodeProblem::Damaged;
    return result;
}

} // namespace

DecodedPicture decodePng(int fd, RowSink &sink)
{
    ReadBudget budget;
    return readThroughStream(fd, budget, [&](std::FILE *file) { return decodeFrom(file, sink); });
}
