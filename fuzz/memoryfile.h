// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzer's bytes as a file the decoders open as they would open a player's: an anonymous file in
// memory, with a descriptor, a stream and a path of its own.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>

class MemoryFile
{
public:
    MemoryFile(const std::uint8_t *data, std::size_t size);
    ~MemoryFile();
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    // The descriptor, at offset 0.
    int fd() const;
    // A stream of its own over a copy of the descriptor, from offset 0; the caller closes it.
    std::FILE *stream() const;
    // A path that opens the same file.
    QByteArray path() const;

private:
    int m_fd;
};
