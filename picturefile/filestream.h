// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A C library stream over a file descriptor, for the decoders whose libraries read through one.
#pragma once

#include "decoderresult.h"

#include <algorithm>
#include <cstdint>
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

// The most of a file any decoder reads: 100 megapixels of 16-bit RGBA, stored uncompressed, are 800 MB,
// and every picture the game takes fits in that with its metadata. A file longer than its picture
// needs (a camera's video after its photo) is read only as far as its decoder goes; a sparse file of
// 32 GB, two bytes and then a hole, had libjpeg look for its next marker for a minute.
inline constexpr std::int64_t kMostFileBytes = std::int64_t(1) << 30;

// How much of its file a decoder may read: past it, the stream ends, and the decode is refused as
// reading too far. A decoder that learns from its header what its picture can need lowers it.
class ReadBudget
{
public:
    explicit ReadBudget(std::int64_t bytes = kMostFileBytes)
        : m_allowed(bytes)
    { }
    // Allows bytes in all, from the first byte read, however many have been read.
    void allowInAll(std::int64_t bytes) { m_allowed = bytes; }
    std::int64_t allowed() const { return m_allowed; }
    bool spent() const { return m_spent; }
    // How many of wanted bytes may be read now.
    std::size_t take(std::size_t wanted)
    {
        const std::int64_t left = std::max<std::int64_t>(m_allowed - m_read, 0);
        const auto given = std::size_t(std::min<std::int64_t>(std::int64_t(wanted), left));
        if (given < wanted)
            m_spent = true;
        m_read += std::int64_t(given);
        return given;
    }

private:
    std::int64_t m_allowed;
    std::int64_t m_read = 0;
    bool m_spent = false;
};

// A decode that stopped for want of bytes its budget did not allow: refused as reading too far, with
// the size the decoder found.
inline DecodedPicture readTooFar(const DecodedPicture &decoded, const ReadBudget &budget)
{
    if (!budget.spent() || decoded.problem == DecodeProblem::None)
        return decoded;
    DecodedPicture refused = refusedDecode(DecodeProblem::Damaged, DecodeDetail::ReadTooFar, budget.allowed() >> 20);
    refused.size = decoded.size;
    return refused;
}

// A C library stream over a copy of fd, from fd's offset, that ends where budget does.
std::FILE *budgetedStream(int fd, ReadBudget &budget);

// Runs decode(FILE *) over a stream of its own, on a copy of fd from fd's offset, within budget; fd
// stays open.
template <typename Decode>
DecodedPicture readThroughStream(int fd, ReadBudget &budget, Decode decode)
{
    std::FILE *file = budgetedStream(fd, budget);
    if (!file)
        return failedDecode(DecodeProblem::Unreadable);
    const DecodedPicture picture = decode(file);
    std::fclose(file);
    return readTooFar(picture, budget);
}
