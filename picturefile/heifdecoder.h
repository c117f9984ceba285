// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// HEIF decoding: a phone's HEIC photo (HEVC) and an AVIF picture (AV1), their primary image turned
// as the file's rotation and mirror say. An HEVC or AV1 picture, or a grid of such tiles, the game
// decodes tile by tile itself (heiftiles.h); anything else, libheif decodes whole.
#pragma once

#include "decoderresult.h"

class RowSink;

// Decodes the HEIF (HEIC or AVIF) read from the open file descriptor fd (which stays open), its
// primary image's rows into sink.
DecodedPicture decodeHeif(int fd, RowSink &sink);
// The same, always through libheif's decode of the whole picture: what the tile path is held against.
DecodedPicture decodeHeifWhole(int fd, RowSink &sink);
