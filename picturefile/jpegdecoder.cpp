// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegdecoder.h"

#include "exiforientation.h"
#include "filestream.h"
#include "rowsink.h"

// jpeglib.h needs FILE and size_t declared first.
#include <csetjmp>
#include <cstddef>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct StrictErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    DecodeProblem problem;
    // Why a scan was refused, worded only after the longjmp: nothing the jump skips may own memory.
    enum class ScanFault { None, TooMany, SentAgain, OutOfOrder, TooMuchWork, Stopped } scanFault = ScanFault::None;
    int scan = 0;
};

StrictErrors &errorsOf(j_common_ptr cinfo) { return *reinterpret_cast<StrictErrors *>(cinfo->err); }

DecodeProblem problemFor(int messageCode)
{
    switch (messageCode) {
    case JWRN_JPEG_EOF:
    case JERR_SOF_NO_SOS:
    case JERR_INPUT_EOF:
    case JERR_INPUT_EMPTY:
    case JERR_NO_IMAGE: return DecodeProblem::Truncated;
    case JERR_NO_BACKING_STORE:
    case JERR_OUT_OF_MEMORY:
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW: return DecodeProblem::TooLarge;
    case JERR_FILE_READ: return DecodeProblem::Unreadable;
    default: return DecodeProblem::Damaged;
    }
}

[[noreturn]] void refuse(j_common_ptr cinfo)
{
    StrictErrors &errors = errorsOf(cinfo);
    errors.problem = problemFor(errors.manager.msg_code);
    // libjpeg's word for a scan that refines what was never sent, or sent to another precision.
    if (errors.manager.msg_code == JWRN_BOGUS_PROGRESSION) {
        errors.scanFault = StrictErrors::ScanFault::OutOfOrder;
        errors.scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    }
    std::longjmp(errors.escape, 1);
}

// libjpeg calls a warning what a viewer should call damage: corrupt data it skipped, data that
// ends early and gets padded with grey. Level -1 is a warning; the others are only trace messages.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        refuse(cinfo);
}

// The file's Exif block: the first APP1 segment that holds one, copied as the markers are read. No
// other segment is kept, however many the file has.
struct ExifBlock
{
    std::array<JOCTET, 65535> bytes;
    std::size_t length = 0;
};

// The next byte of the file; libjpeg's stdio source never suspends, and its end is a warning, which
// is a refusal here.
JOCTET nextByte(j_decompress_ptr cinfo)
{
    jpeg_source_mgr &source = *cinfo->src;
    if (source.bytes_in_buffer == 0)
        (*source.fill_input_buffer)(cinfo);
    --source.bytes_in_buffer;
    return *source.next_input_byte++;
}

boolean readApp1(j_decompress_ptr cinfo)
{
    auto &exif = *static_cast<ExifBlock *>(cinfo->client_data);
    const int high = nextByte(cinfo);
    long length = (high << 8 | nextByte(cinfo)) - 2;
    static constexpr JOCTET kExifName[] = {'E', 'x', 'i', 'f', 0, 0};
    if (exif.length == 0 && length > long(sizeof kExifName)) {
        std::size_t read = 0;
        while (read < std::size_t(length)) {
            exif.bytes[read] = nextByte(cinfo);
            // Another kind of APP1 (XMP, say) is passed over from its first byte that differs.
            if (read < sizeof kExifName && exif.bytes[read] != kExifName[read])
                break;
            ++read;
        }
        if (read == std::size_t(length)) {
            exif.length = read;
            return TRUE;
        }
        length -= long(read) + 1;
    }
    if (length > 0)
        (*cinfo->src->skip_input_data)(cinfo, length);
    return TRUE;
}

// Watches each scan as libjpeg starts it. libjpeg lets a scan send again a band of coefficients that
// an earlier scan already sent in full, and decodes it again: a small file can repeat a few bytes of
// scan until the game spends minutes on it. A real encoder sends each band once, then refines it.
struct ScanWatch
{
    jpeg_progress_mgr manager;
    const RowSink *sink;
    int scan = 0;
    bool sent[MAX_COMPONENTS][DCTSIZE2] = {}; // whether a first pass (Ah = 0) has sent the coefficient
    std::int64_t blocks = 0;                  // the blocks the scans so far pass over, in all
};

[[noreturn]] void refuseScan(j_decompress_ptr cinfo, StrictErrors::ScanFault fault, int scan)
{
    StrictErrors &errors = errorsOf(reinterpret_cast<j_common_ptr>(cinfo));
    errors.problem = fault == StrictErrors::ScanFault::TooMuchWork ? DecodeProblem::TooLarge
            : fault == StrictErrors::ScanFault::Stopped            ? DecodeProblem::Stopped
                                                                   : DecodeProblem::Damaged;
    errors.scanFault = fault;
    errors.scan = scan;
    std::longjmp(errors.escape, 1);
}

// What a refused scan was, as a decoder tells it.
void describeScanFault(const StrictErrors &errors, DecodedPicture &result)
{
    switch (errors.scanFault) {
    case StrictErrors::ScanFault::None: return;
    case StrictErrors::ScanFault::TooMany:
        result.detail = DecodeDetail::TooManyScans;
        result.number = kJpegMaxScans;
        return;
    case StrictErrors::ScanFault::SentAgain:
        result.detail = DecodeDetail::ScanSentAgain;
        result.number = errors.scan;
        return;
    case StrictErrors::ScanFault::OutOfOrder:
        result.detail = DecodeDetail::ScanOutOfOrder;
        result.number = errors.scan;
        return;
    case StrictErrors::ScanFault::TooMuchWork:
        result.detail = DecodeDetail::TooMuchWork;
        result.number = kJpegMaxScanBlocks;
        return;
    case StrictErrors::ScanFault::Stopped: return;
    }
}

// libjpeg calls this as it consumes input: a new scan shows as a new input_scan_number, its
// parameters already read and checked, none of its data decoded yet.
void watchScans(j_common_ptr common)
{
    auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto &watch = *reinterpret_cast<ScanWatch *>(cinfo->progress);
    if (watch.sink->stopped())
        refuseScan(cinfo, StrictErrors::ScanFault::Stopped, watch.scan);
    if (cinfo->input_scan_number == watch.scan)
        return;
    watch.scan = cinfo->input_scan_number;
    if (watch.scan > kJpegMaxScans)
        refuseScan(cinfo, StrictErrors::ScanFault::TooMany, watch.scan);
    // Each scan is a pass over every block of its components, however few bytes it holds.
    for (int i = 0; i < cinfo->comps_in_scan; ++i)
        watch.blocks +=
                std::int64_t(cinfo->cur_comp_info[i]->width_in_blocks) * cinfo->cur_comp_info[i]->height_in_blocks;
    if (watch.blocks > kJpegMaxScanBlocks)
        refuseScan(cinfo, StrictErrors::ScanFault::TooMuchWork, watch.scan);
    // A sequential scan sends its components whole: coefficients 0 to 63, never refined.
    const int first = cinfo->progressive_mode ? std::max(cinfo->Ss, 0) : 0;
    const int last = cinfo->progressive_mode ? std::min(cinfo->Se, DCTSIZE2 - 1) : DCTSIZE2 - 1;
    if (cinfo->progressive_mode && cinfo->Ah != 0)
        return; // a refinement: libjpeg itself warns unless it follows the pass it refines
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        bool *sent = watch.sent[cinfo->cur_comp_info[i]->component_index];
        for (int k = first; k <= last; ++k) {
            if (sent[k])
                refuseScan(cinfo, StrictErrors::ScanFault::SentAgain, watch.scan);
            sent[k] = true;
        }
    }
}

// A progressive file can end cleanly after any scan and still look like a picture, blurred or
// without colour. The decoder keeps, per coefficient, the lowest bit still missing (-1 for a
// coefficient never sent); every one must have reached 0.
bool progressionComplete(const jpeg_decompress_struct &cinfo)
{
    if (!cinfo.progressive_mode || !cinfo.coef_bits)
        return true;
    for (int c = 0; c < cinfo.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (cinfo.coef_bits[c][k] != 0)
                return false;
    return true;
}

// The smallest of libjpeg's scales, M/8, at which the picture's short side still gives the square
// all the pixels it needs: the decoder then does a fraction of the work and holds a fraction of the
// rows. A picture too small even at 8/8 is decoded whole and enlarged.
void scaleFor(jpeg_decompress_struct &cinfo, int side)
{
    for (unsigned eighths = 1; eighths <= 8; ++eighths) {
        cinfo.scale_num = eighths;
        cinfo.scale_denom = 8;
        jpeg_calc_output_dimensions(&cinfo);
        if (int(std::min(cinfo.output_width, cinfo.output_height)) >= side)
            return;
    }
}

// libjpeg-turbo 2.1 crops a reduced row wrongly in 4:1:0 (luma sampled 4 x 2 or 2 x 4): the pixels
// right of the cut's start come out of memory it never wrote. A picture sampled more than twice as
// finely any way (4:1:0, and 4:1:1 to be safe) has its rows made whole; the common samplings, 4:2:0,
// 4:2:2 and 4:4:4, keep the saving.
bool cropsRightly(const jpeg_decompress_struct &cinfo)
{
    return cinfo.max_h_samp_factor <= 2 && cinfo.max_v_samp_factor <= 2;
}

// What a decoder that keeps every coefficient until the last scan sets aside for them: a progressive
// file's, or one whose components come in scans of their own. libjpeg rounds each component up to
// whole MCUs.
std::int64_t coefficientBytes(const jpeg_decompress_struct &cinfo)
{
    if (!cinfo.progressive_mode && cinfo.comps_in_scan >= cinfo.num_components)
        return 0;
    const auto roundUp = [](std::int64_t n, std::int64_t multiple) { return (n + multiple - 1) / multiple * multiple; };
    std::int64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info &component = cinfo.comp_info[c];
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor)
                * roundUp(component.height_in_blocks, component.v_samp_factor) * std::int64_t(sizeof(JBLOCK));
    }
    return bytes;
}

// The most bytes a JPEG may hold before its frame header: its markers' segments (Exif, a phone's
// previews, colour profiles) come to a few hundred KiB.
constexpr std::int64_t kMostJpegHeaderBytes = 64ll << 20;
// The most bytes a JPEG's scans may take for each sample they code: noise at quality 100 in 4:4:4
// takes one.
constexpr std::int64_t kMostJpegBytesPerSample = 3;

// Everything that may be skipped by the longjmp lives in plain locals or in the caller's objects,
// which this function only writes through pointers.
bool decode(jpeg_decompress_struct &cinfo, DecodedPicture &result, RowSink &sink, JSAMPLE **row, ReadBudget *budget)
{
    if (sink.wantsOrientation())
        jpeg_set_marker_processor(&cinfo, JPEG_APP0 + 1, readApp1);
    jpeg_read_header(&cinfo, TRUE);
    result.size = QSize(int(cinfo.image_width), int(cinfo.image_height));
    // What the frame can need, now that its size is known: libjpeg reads on past damage until it finds
    // a marker, through whatever the file holds.
    budget->allowInAll(kMostJpegHeaderBytes
                       + std::int64_t(cinfo.image_width) * cinfo.image_height * cinfo.num_components
                               * kMostJpegBytesPerSample);
    // An arithmetic-coded scan may end early by design (its encoder drops trailing zero bytes, and
    // the decoder reads zeros in their place), so a file cut inside a scan cannot be told from a
    // whole one. Few programs write such files; the game does not read them.
    if (cinfo.arith_code) {
        result.problem = DecodeProblem::Unsupported;
        result.detail = DecodeDetail::ArithmeticCoding;
        return false;
    }
    if (refusedShape(cinfo.image_width, cinfo.image_height, sink, result))
        return false;
    if (const std::int64_t bytes = coefficientBytes(cinfo); bytes > kDecoderMemoryCap) {
        refuseForMemory(bytes, result);
        return false;
    }

    PixelFormat format = PixelFormat::Argb32;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        format = PixelFormat::Grey8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        format = PixelFormat::InvertedCmyk;
        break;
    default:
        // QRgb's bytes in the machine's order, alpha filled in.
        cinfo.out_color_space = JCS_EXT_BGRA;
        break;
    }
    if (const auto &exif = *static_cast<const ExifBlock *>(cinfo.client_data); exif.length > 0)
        result.orientation = exifOrientation(exif.bytes.data(), exif.length);
    if (sink.leastShortSide() > 0)
        scaleFor(cinfo, sink.leastShortSide());
    // Qt's own reader decodes with these, so a picture looks the same whichever reads it.
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;

    jpeg_start_decompress(&cinfo);
    if (!progressionComplete(cinfo)) {
        result.problem = DecodeProblem::Truncated;
        return false;
    }
    if (!sink.start({QSize(int(cinfo.output_width), int(cinfo.output_height))})) {
        result.problem = DecodeProblem::TooLarge;
        return false;
    }
    // Only the columns the sink keeps are turned into pixels (libjpeg widens them to whole blocks);
    // every block is still decoded from the file, so damage anywhere is still found.
    const ColumnSpan span = sink.columns();
    JDIMENSION firstColumn = JDIMENSION(span.first);
    JDIMENSION columns = JDIMENSION(span.count);
    if (columns < cinfo.output_width && cropsRightly(cinfo))
        jpeg_crop_scanline(&cinfo, &firstColumn, &columns);
    else
        firstColumn = 0;
    *row = static_cast<JSAMPLE *>((*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                            std::size_t(cinfo.output_width) * cinfo.output_components));
    // Every row is decoded, though the sink may keep few: jpeg_skip_scanlines passes over damage in
    // the rows it skips without a word.
    while (cinfo.output_scanline < cinfo.output_height) {
        if (sink.stopped()) {
            result.problem = DecodeProblem::Stopped;
            return false;
        }
        const int y = int(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, row, 1);
        if (sink.wantsRow(y))
            sink.addRow({y, *row, format, int(cinfo.output_width), int(firstColumn), 1, true});
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

DecodedPicture decodeFrom(std::FILE *file, RowSink &sink, ReadBudget &budget)
{
    DecodedPicture result;
    jpeg_decompress_struct cinfo{};
    StrictErrors errors{};
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = refuse;
    errors.manager.emit_message = emitMessage;
    JSAMPLE *row = nullptr;

    ScanWatch watch{};
    watch.manager.progress_monitor = watchScans;
    watch.sink = &sink;
    ExifBlock exif;

    if (setjmp(errors.escape)) {
        // A picture too large for the decoder is reported at the size its frame header claims.
        if (errors.problem == DecodeProblem::TooLarge && cinfo.image_width > 0 && cinfo.image_height > 0)
            result.size = QSize(int(cinfo.image_width), int(cinfo.image_height));
        jpeg_destroy_decompress(&cinfo);
        result.problem = errors.problem;
        describeScanFault(errors, result);
        return result;
    }
    jpeg_create_decompress(&cinfo);
    // Beside the check on the coefficients from the header: whatever else libjpeg would set aside.
    cinfo.mem->max_memory_to_use = kDecoderMemoryCap;
    cinfo.progress = &watch.manager;
    cinfo.client_data = &exif;
    jpeg_stdio_src(&cinfo, file);
    decode(cinfo, result, sink, &row, &budget);
    jpeg_destroy_decompress(&cinfo);
    return result;
}

} // namespace

DecodedPicture decodeJpeg(int fd, RowSink &sink)
{
    ReadBudget budget(kMostJpegHeaderBytes);
    return readThroughStream(fd, budget, [&](std::FILE *file) { return decodeFrom(file, sink, budget); });
}
