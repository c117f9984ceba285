// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict GIF decoding with giflib: the first frame is shown, and every frame must be whole.
#pragma once

#include "decoderresult.h"

#include <cstdint>

class SquareScaler;

// Every frame of an animation is decoded, though only the first is shown, so that damage in any of
// them is found; these bound that work. Real animations stay far below both: a stickers' loop has tens
// of frames, a long screen recording a few thousand at 640 x 480 (about 1,300 of them make the pixel
// bound), while LZW lets a frame of 100 megapixels fit in 37 KB.
inline constexpr int kGifMaxFrames = 5000;
inline constexpr std::int64_t kGifMaxFramePixels = 4 * kPictureMaxPixels;

// Decodes the GIF read from the open file descriptor fd (which stays open).
DecodedPicture decodeGif(int fd, QSize shownSize, SquareScaler *square = nullptr);
