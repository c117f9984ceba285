// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding the picture formats Qt reads (PNG, BMP and the rest), refusing any file the reader ran out of.
#pragma once

#include "decoderresult.h"

class QIODevice;

DecodedPicture decodeWithQt(QIODevice &file, QSize shownSize);
