// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Strict GIF decoding with giflib: the first frame is shown, and every frame must be whole.
#pragma once

#include "decoderresult.h"

class SquareScaler;

// Decodes the GIF read from the open file descriptor fd (which stays open).
DecodedPicture decodeGif(int fd, QSize shownSize, SquareScaler *square = nullptr);
