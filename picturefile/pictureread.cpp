// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureread.h"

#include "cornersink.h"
#include "filestream.h"
#include "pictureformats.h"
#include "squarescaler.h"

#include <algorithm>

namespace {

DecodedPicture decode(int fd, RowSink &sink, QByteArray *unknownStart)
{
    QByteArray start(std::max(longestSignature(), kUnknownStartBytes), '\0');
    const ssize_t got = readAt(fd, start.data(), std::size_t(start.size()), 0);
    if (got < 0)
        return failedDecode(DecodeProblem::Unreadable);
    start.truncate(got);
    if (const PictureFormat *format = formatOf(start))
        return format->decode(fd, sink);
    *unknownStart = start;
    return failedDecode(DecodeProblem::NotAPicture);
}

} // namespace

DecodedPixels decodePixels(int fd, const PictureRequest &request, const std::atomic_bool *stop,
                           QByteArray *unknownStart)
{
    const auto through = [&](auto &&sink) -> DecodedPixels {
        sink.stopWhen(stop);
        const DecodedPicture picture = decode(fd, sink, unknownStart);
        return {picture, picture.problem == DecodeProblem::None ? sink.result() : Pixels{}};
    };
    if (request.kind == PictureRequest::Kind::Corner)
        return through(CornerSink(request.size));
    return through(SquareScaler(request.size.width(), request.smallestSide));
}
