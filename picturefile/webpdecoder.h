// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// WebP decoding with libwebp: a still picture, lossy or lossless, reduced as it is decoded, or an
// animation's first frame with every frame decoded; turned upright by its Exif chunk.
#pragma once

#include "decoderresult.h"

#include <cstdint>

class RowSink;

// An animation's frames are decoded as a GIF's are, and counted against the same bound of frames; but
// libwebp decodes a frame of noise at some 20 megapixels a second where giflib runs through LZW many
// times faster, so their pixels in all are bounded by the work of one of the largest pictures the
// game takes, not two: 47 frames of 2000 x 2000 took 9 s. A sticker's loop of 100 frames of 512 x 512
// holds 26 million.
inline constexpr std::int64_t kWebpMaxFramePixels = kPictureMaxPixels;

// Decodes the WebP read from the open file descriptor fd (which stays open), its rows into sink.
DecodedPicture decodeWebp(int fd, RowSink &sink);
