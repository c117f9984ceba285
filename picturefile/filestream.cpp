// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filestream.h"

#include <cerrno>

namespace {

struct Cookie
{
    int fd;
    ReadBudget *budget;
};

ssize_t readBudgeted(void *cookie, char *buffer, std::size_t size)
{
    auto &stream = *static_cast<Cookie *>(cookie);
    const std::size_t allowed = stream.budget->take(size);
    if (allowed == 0)
        return 0;
    ssize_t got = 0;
    do
        got = read(stream.fd, buffer, allowed);
    while (got < 0 && errno == EINTR);
    return got;
}

int closeBudgeted(void *cookie)
{
    auto *stream = static_cast<Cookie *>(cookie);
    const int closed = close(stream->fd);
    delete stream;
    return closed;
}

} // namespace

std::FILE *budgetedStream(int fd, ReadBudget &budget)
{
    const int own = dup(fd);
    if (own < 0)
        return nullptr;
    auto *cookie = new Cookie{own, &budget};
    std::FILE *file = fopencookie(cookie, "rb", {readBudgeted, nullptr, nullptr, closeBudgeted});
    if (!file) {
        close(own);
        delete cookie;
    }
    return file;
}
