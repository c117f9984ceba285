// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoryfile.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

MemoryFile::MemoryFile(const std::uint8_t *data, std::size_t size)
    : m_fd(memfd_create("fuzz-input", MFD_CLOEXEC))
{
    // A fuzzer that cannot make its input file has nothing to test: stop loudly rather than pass.
    if (m_fd < 0)
        std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = write(m_fd, data + done, size - done);
        if (wrote <= 0)
            std::abort();
        done += std::size_t(wrote);
    }
    lseek(m_fd, 0, SEEK_SET);
}

MemoryFile::~MemoryFile() { close(m_fd); }

int MemoryFile::fd() const
{
    lseek(m_fd, 0, SEEK_SET);
    return m_fd;
}

std::FILE *MemoryFile::stream() const
{
    const int own = dup(fd());
    std::FILE *file = own >= 0 ? fdopen(own, "rb") : nullptr;
    if (!file)
        std::abort();
    return file;
}

QByteArray MemoryFile::path() const { return "/proc/self/fd/" + QByteArray::number(m_fd); }
