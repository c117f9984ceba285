// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict JPEG decoding with libjpeg-turbo: every warning the library gives is a refusal.
#pragma once

#include "decoderresult.h"

#include <cstdint>

class RowSink;

// Each scan of a progressive JPEG is a pass over every block of the picture, however few bytes it
// holds, so the number of scans bounds the work. libjpeg's standard progressions write 6 scans for
// grey, 10 for colour and 18 for CMYK; Photoshop writes 3 to 5, and mozjpeg's searched progressions
// stay within libjpeg's. A file with more than this is not what any encoder writes.
inline constexpr int kJpegMaxScans = 100;

// The blocks all the scans together may pass over: twelve passes over the blocks of 100 megapixels of
// grey, or of colour at 4:2:0, more than libjpeg's own progressions make (about eight). A file of
// noise whose every scan carries as much as a scan can, the slowest there is, then takes under five
// seconds of one core; a scan past the budget is refused before it is decoded.
inline constexpr std::int64_t kJpegMaxScanBlocks = 12 * (kPictureMaxPixels / 64);

// Decodes the JPEG read from the open file descriptor fd (which stays open), its rows into sink.
DecodedPicture decodeJpeg(int fd, RowSink &sink);
