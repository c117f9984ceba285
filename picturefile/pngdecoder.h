// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict PNG decoding with libpng, row by row: every checksum checked, every warning a refusal.
#pragma once

#include "decoderresult.h"

class RowSink;

// Decodes the PNG read from the open file descriptor fd (which stays open), its rows into sink. The
// file must end with the picture's end chunk.
DecodedPicture decodePng(int fd, RowSink &sink);
