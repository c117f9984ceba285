// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict JPEG decoding with libjpeg-turbo: every warning the library gives is a refusal.
#pragma once

#include "decoderresult.h"

class RowSink;

// Progressive JPEGs keep every DCT coefficient until the last scan: two bytes per sample, so up to
// six bytes a pixel for full-resolution colour. This cap lets the largest allowed picture through
// and stops a file that would need more.
inline constexpr long kJpegMemoryCap = 640l * 1024 * 1024;

// Each scan of a progressive JPEG is a pass over every block of the picture, however few bytes it
// holds, so the number of scans bounds the work. libjpeg's standard progressions write 6 scans for
// grey, 10 for colour and 18 for CMYK; Photoshop writes 3 to 5, and mozjpeg's searched progressions
// stay within libjpeg's. A file with more than this is not what any encoder writes.
inline constexpr int kJpegMaxScans = 100;

// Decodes the JPEG read from the open file descriptor fd (which stays open), its rows into sink.
DecodedPicture decodeJpeg(int fd, RowSink &sink);
