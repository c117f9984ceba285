// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict PNG decoding with libpng, row by row: every checksum checked, every warning a refusal.
#pragma once

#include "decoderresult.h"

class RowSink;

#include <cstdio>

// Decodes the PNG in file from its current position, its rows into sink. The file must end with
// the picture's end chunk.
DecodedPicture decodePng(std::FILE *file, RowSink &sink);
