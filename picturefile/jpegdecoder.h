// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict JPEG decoding with libjpeg-turbo: every warning the library gives is a refusal.
#pragma once

#include "decoderresult.h"

class SquareScaler;

#include <cstdio>

// Progressive JPEGs keep every DCT coefficient until the last scan: two bytes per sample, so up to
// six bytes a pixel for full-resolution colour. This cap lets the largest allowed picture through
// and stops a file that would need more.
inline constexpr long kJpegMemoryCap = 640l * 1024 * 1024;

// Decodes the JPEG in file from its current position, keeping only the top-left shownSize pixels.
DecodedPicture decodeJpeg(std::FILE *file, QSize shownSize, SquareScaler *square = nullptr);
