// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// WebP decoding with libwebp: a still picture, lossy or lossless, reduced as it is decoded, or an
// animation's first frame with every frame decoded; turned upright by its Exif chunk.
#pragma once

#include "decoderresult.h"

class RowSink;

// Decodes the WebP read from the open file descriptor fd (which stays open), its rows into sink.
DecodedPicture decodeWebp(int fd, RowSink &sink);
