// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a picture file, read as the game reads one. One load an input, so that a large picture
// costs one: the input's length picks a board's corner, or the player's own picture at 100 % or 200 %,
// checked against a decode of whole rows.
#include "geometry.h"
#include "grid.h"
#include "memoryfile.h"
#include "picturefile.h"
#include "pictureformats.h"
#include "squarescaler.h"
#include "upright.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kLeast = Grid::classic().leastPictureSide();

// Cropping changes only how the blocks at the crop's edges are smoothed: far less than this, on
// average over the square, where a row made of memory never written is tens.
constexpr double kMostMeanDifference = 2.0;

// The player's square from the file decoded in whole rows, turned upright; null if that decode failed.
QImage squareOfWholeRows(const MemoryFile &file, int side)
{
    QByteArray start(longestSignature(), '\0');
    const ssize_t got = pread(file.fd(), start.data(), std::size_t(start.size()), 0);
    const PictureFormat *format = got > 0 ? formatOf(start.left(got)) : nullptr;
    if (!format || lseek(file.fd(), 0, SEEK_SET) != 0)
        return {};
    SquareScaler square(side, kLeast, SquareScaler::Columns::Whole);
    const DecodedPicture decoded = format->decode(file.fd(), square);
    if (decoded.problem != DecodeProblem::None)
        return {};
    return upright(squareImage(square.result(), side), decoded.orientation);
}

// Mean difference per colour channel, alpha included.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row), *q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (double(x.width()) * x.height() * 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const MemoryFile file(data, size);
    const auto check = [](const PictureFile &picture) {
        // A picture or a reason, never both and never neither.
        if (picture.image.isNull() == !picture.problem)
            __builtin_trap();
    };
    if (size % 3 == 0) {
        check(loadPictureFile(file.path(), QSize(kClassicGridPixels, kClassicGridPixels)));
        return 0;
    }
    // One input in five is read as the game reads at its end: stopped from the first row, it gives
    // no picture, whatever the file.
    if (size % 5 == 0) {
        const std::atomic_bool stop{true};
        const PictureFile stopped = loadSquarePicture(file.path(), kClassicGridPixels, kLeast, &stop);
        if (!stopped.image.isNull() || !stopped.problem)
            __builtin_trap();
        return 0;
    }
    const int side = size % 3 == 1 ? kClassicGridPixels : 2 * kClassicGridPixels;
    const PictureFile picture = loadSquarePicture(file.path(), side, kLeast);
    check(picture);
    if (picture.problem)
        return 0;
    if (picture.image.size() != QSize(side, side))
        __builtin_trap();
    // A wrong picture is a finding as a crash is: the square the game cut while decoding must be the
    // square of a decode that gave every column.
    const QImage whole = squareOfWholeRows(file, side);
    if (whole.isNull() || meanDifference(picture.image, whole) > kMostMeanDifference)
        __builtin_trap();
    return 0;
}
