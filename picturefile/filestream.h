// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A C library stream over a file descriptor, for the decoders whose libraries read through one.
#pragma once

#include "decoderresult.h"

#include <cstdio>
#include <unistd.h>

// Reads size bytes of fd from offset, going on after a short read: how many it got (fewer only at the
// file's end), or -1 when reading fails.
inline ssize_t readAt(int fd, void *out, std::size_t size, off_t offset)
{
    auto *bytes = static_cast<char *>(out);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, bytes + done, size - done, offset + off_t(done));
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return ssize_t(done);
}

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
