// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoderchild.h"

#include "confinement.h"
#include "hevclibrary.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

bool writeAll(int fd, const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

int decodeHere(const PictureRequest &request)
{
    QByteArray unknownStart;
    const DecodedPixels read = decodePixels(0, request, nullptr, &unknownStart);
    const DecodedPicture &decoded = read.picture;
    const Pixels &pixels = read.pixels;
    const DecoderResultHeader header{kDecoderResultMagic,
                                     int(decoded.problem),
                                     int(decoded.detail),
                                     decoded.number,
                                     decoded.orientation,
                                     decoded.size.width(),
                                     decoded.size.height(),
                                     pixels.isNull() ? 0 : pixels.size.width(),
                                     pixels.isNull() ? 0 : pixels.size.height(),
                                     int(pixels.alpha),
                                     int(std::min<qsizetype>(decoded.format.size(), kMostFormatChars)),
                                     int(unknownStart.size())};
    if (!writeAll(1, &header, sizeof header)
        || !writeAll(1, decoded.format.constData(), std::size_t(header.formatChars) * sizeof(QChar))
        || !writeAll(1, unknownStart.constData(), std::size_t(unknownStart.size()))
        || !writeAll(1, pixels.data.data(), pixels.data.size() * sizeof(QRgb)))
        return 4;
    return 0;
}

} // namespace

std::optional<int> runAsPictureDecoder(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], kDecoderRole) != 0)
        return std::nullopt;
    if (argc != 7)
        return 2;
    const PictureRequest request{std::strcmp(argv[2], "square") == 0 ? PictureRequest::Kind::Square
                                                                     : PictureRequest::Kind::Corner,
                                 QSize(std::atoi(argv[3]), std::atoi(argv[4])), std::atoi(argv[5])};
    if (request.size.isEmpty() || request.smallestSide < 1)
        return 3;
    // Not there, it leaves the HEVC tiles to libheif.
    if (std::strcmp(argv[6], kWithHevc) == 0)
        loadHevcLibrary();
    if (!confineDecoder())
        return 3;
    return decodeHere(request);
}
