// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A C library stream over a file descriptor, for the decoders whose libraries read through one.
#pragma once

#include "decoderresult.h"

#include <cstdio>
#include <unistd.h>

// Runs decode(FILE *) over a stream of its own, on a copy of fd from fd's offset; fd stays open.
template <typename Decode>
DecodedPicture readThroughStream(int fd, Decode decode)
{
    const int own = dup(fd);
    std::FILE *file = own >= 0 ? fdopen(own, "rb") : nullptr;
    if (!file) {
        if (own >= 0)
            close(own);
        return failedDecode(DecodeProblem::Unreadable);
    }
    DecodedPicture picture = decode(file);
    std::fclose(file);
    return picture;
}
