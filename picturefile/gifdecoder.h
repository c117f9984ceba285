// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict GIF decoding with giflib: the first frame is shown, and every frame must be whole.
#pragma once

#include "decoderresult.h"

#include <cstdint>

class RowSink;

// Every frame of an animation is decoded, though only the first is shown, so that damage in any of
// them is found; these bound that work. Real animations stay below both: a sticker's loop has tens of
// frames, a minute of 320 x 240 at 25 frames a second is 1,500 frames and 115 million pixels. LZW, on
// the other hand, packs a frame of 100 megapixels into 37 KB: the pixel bound keeps the worst file to
// the work of two of the largest pictures the game takes.
inline constexpr int kGifMaxFrames = 5000;
inline constexpr std::int64_t kGifMaxFramePixels = 2 * kPictureMaxPixels;

// Decodes the GIF read from the open file descriptor fd (which stays open), its first frame's rows
// into sink.
DecodedPicture decodeGif(int fd, RowSink &sink);
