// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder process's side of a read (decoderprocess.h is the game's): confined, it decodes the
// file on descriptor 0 and writes what it made to descriptor 1, in the form the game checks.
#pragma once

#include "decoderresult.h"
#include "pictureread.h"

#include <cstdint>
#include <optional>

// The word a decoder process is started with, before the request's: the kind, width and height, the
// smallest side, then kWithHevc or kWithoutHevc.
inline constexpr char kDecoderRole[] = "--decode-picture";
// Whether the process loads libavcodec's HEVC decoder before it is confined: the game asks for it when
// the file may be a HEIF file of HEVC pictures, and the process may load nothing once confined.
inline constexpr char kWithHevc[] = "with-hevc";
inline constexpr char kWithoutHevc[] = "without-hevc";

// What the decoder process writes before the pixels: every fact of a DecodedPixels, in numbers.
struct DecoderResultHeader
{
    std::uint32_t magic;
    std::int32_t problem, detail;
    std::int64_t number;
    std::int32_t orientation;
    std::int32_t decodedWidth, decodedHeight;
    std::int32_t pixelsWidth, pixelsHeight, alpha;
    std::int32_t formatChars;  // the UTF-16 units of the decoded format's name, then that name
    std::int32_t unknownBytes; // a file no decoder knows: its first bytes, then those bytes
};
inline constexpr std::uint32_t kDecoderResultMagic = 0x54525632; // "TRV2"
inline constexpr int kMostFormatChars = 256;

// For a program's main, first thing: when the program was started as a decoder process, reads the
// picture on descriptor 0 into descriptor 1 and gives the status to end with; nothing otherwise.
std::optional<int> runAsPictureDecoder(int argc, char **argv);
