// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An HEVC or AV1 picture of a HEIF file decoded tile by tile, by libavcodec or dav1d, as a phone's
// photo is stored: only the tiles the sink keeps, row by row, the tiles on as many processors as
// there are, each tile's colours converted as libheif converts them. Memory holds two rows of tiles,
// whatever the picture's size; libheif would hold the whole picture, and a canvas as large again.
#pragma once

#include "decoderresult.h"
#include "heifgrid.h"
#include "rowsink.h"

#include <optional>

// The picture into the sink, or nothing when libheif should decode it instead: a colour matrix the
// game does not convert, a tile its codec gives no picture of, which libheif then words, or no
// libavcodec to be had.
std::optional<DecodedPicture> decodeHeifTiles(int fd, const HeifTiles &tiles, RowSink &sink, int threads);
