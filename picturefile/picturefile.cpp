// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "pictureformats.h"
#include "upright.h"

#include <QBuffer>
#include <QImageReader>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns one open descriptor and closes it on every way out of the scope. It can't be copied,
// because two owners would close the same number twice, the second time perhaps closing a file
// opened since.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    { }
    ~FileDescriptor()
    {
        // Zero is a valid descriptor, so only negative numbers mean there is nothing to close.
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

PictureFile refused(PictureProblem::Kind kind, int error = 0, const DecodedPicture &decoded = {})
{
    return {.problem = {kind, error, decoded}};
}

// A file the game does not decode: named after the kind of picture it holds, if that is known here or
// to Qt.
DecodedPicture unsupported(const QByteArray &start)
{
    // The game's own table is asked first; Qt is tried only when that gives no name.
    if (const QString name = unreadFormatOf(start); !name.isEmpty())
        return failedDecode(DecodeProblem::Unsupported, name);
    QBuffer buffer;
    buffer.setData(start);
    if (!buffer.open(QIODevice::ReadOnly))
        return failedDecode(DecodeProblem::NotAPicture);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        return failedDecode(DecodeProblem::NotAPicture);
    // Qt gives its format names in lower case, so "tiff" becomes "TIFF", in the style of the
    // table's names.
    return failedDecode(DecodeProblem::Unsupported, QString::fromLatin1(format).toUpper());
}

// TooSmall becomes a kind of its own, and other decode problems share Kind::Decode. Both carry the
// whole DecodedPicture, so its size and detail stay available.
PictureFile refusedFor(const DecodedPicture &picture)
{
    if (picture.problem == DecodeProblem::TooSmall)
        return refused(PictureProblem::Kind::TooSmall, 0, picture);
    return refused(PictureProblem::Kind::Decode, 0, picture);
}

PictureFile loadHere(const QByteArray &path, const PictureRequest &request, const std::atomic_bool *stop)
{
    int opened = -1;
    // A problem here means no descriptor was left open, so returning before the FileDescriptor
    // exists leaks nothing.
    if (const PictureProblem problem = openPictureFile(path, opened))
        return {.problem = problem};
    const FileDescriptor fd(opened);
    QByteArray unknownStart;
    PictureFile file = readPicture(fd.get(), request, stop, &unknownStart);
    // Bytes are left here only when no format matched. The general NotAPicture is then replaced by
    // what nameUnknownPicture finds, such as Unsupported with a name.
    if (!unknownStart.isEmpty())
        file.problem = nameUnknownPicture(unknownStart);
    return file;
}

} // namespace

PictureFile readPicture(int fd, const PictureRequest &request, const std::atomic_bool *stop, QByteArray *unknownStart)
{
    return finishedRead(decodePixels(fd, request, stop, unknownStart), request);
}

QImage imageOf(Pixels pixels)
{
    if (pixels.isNull())
        return {};
    const QImage::Format format = pixels.alpha == Pixels::Alpha::Opaque ? QImage::Format_RGB32
            : pixels.alpha == Pixels::Alpha::Straight                   ? QImage::Format_ARGB32
                                                                        : QImage::Format_ARGB32_Premultiplied;
    // The pixels move into the image, which lets them go with its last copy.
    auto *held = new std::vector<QRgb>(std::move(pixels.data));
    return QImage(
            reinterpret_cast<uchar *>(held->data()), pixels.size.width(), pixels.size.height(),
            qsizetype(pixels.size.width()) * 4, format,
            [](void *vector) { delete static_cast<std::vector<QRgb> *>(vector); }, held);
}

QImage squareImage(Pixels pixels, int side)
{
    if (pixels.isNull() || pixels.size == QSize(side, side))
        return imageOf(std::move(pixels));
    // A square smaller than the board's, enlarged smoothly.
    QImage enlarged = imageOf(std::move(pixels))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaled alone, the image's rows lie one after the other, as allOpaque reads them.
    if (enlarged.bytesPerLine() == qsizetype(side) * 4
        && allOpaque(reinterpret_cast<const QRgb *>(enlarged.constBits()), std::size_t(side) * std::size_t(side)))
        enlarged.reinterpretAsFormat(QImage::Format_RGB32);
    return enlarged;
}

PictureFile finishedRead(DecodedPixels read, const PictureRequest &request)
{
    const DecodedPicture &picture = read.picture;
    if (picture.problem != DecodeProblem::None)
        return refusedFor(picture);
    if (request.kind == PictureRequest::Kind::Corner)
        return {.image = imageOf(std::move(read.pixels)), .size = picture.size};
    PictureFile file{.image = upright(squareImage(std::move(read.pixels), request.size.width()), picture.orientation),
                     .size = picture.size};
    if (file.image.isNull())
        return refused(PictureProblem::Kind::Decode, 0, failedDecode(DecodeProblem::TooLarge));
    return file;
}

PictureProblem nameUnknownPicture(const QByteArray &start) { return refusedFor(unsupported(start)).problem; }

PictureFile loadPictureFile(const QByteArray &path, QSize shownSize, const std::atomic_bool *stop)
{
    return loadHere(path, {PictureRequest::Kind::Corner, shownSize}, stop);
}

PictureFile loadSquarePicture(const QByteArray &path, int side, int smallestSide, const std::atomic_bool *stop)
{
    return loadHere(path, {PictureRequest::Kind::Square, QSize(side, side), smallestSide}, stop);
}

PictureProblem openPictureFile(const QByteArray &path, int &fd)
{
    // The check comes first because opening a folder read-only succeeds, so open alone would not
    // tell it from a picture. When the check fails, fd is left untouched.
    if (const PictureProblem problem = checkPictureFile(path))
        return problem;
    // Non-blocking, so that whatever took the file's place since the check cannot hang the game.
    fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {PictureProblem::Kind::CannotRead, errno};
    return {};
}

PictureProblem checkPictureFile(const QByteArray &path)
{
    struct stat info = {};
    // stat follows symbolic links, so a link is judged by its target and a dangling one counts as
    // Missing. ENOTDIR arises when a file stands where the path needs a folder, as in "a.png/b".
    if (stat(path.constData(), &info) != 0)
        return {.kind = errno == ENOENT || errno == ENOTDIR ? PictureProblem::Kind::Missing
                                                            : PictureProblem::Kind::CannotRead,
                .error = errno};
    // Folders must be tested before the next check, which would report them as NotRegular.
    if (S_ISDIR(info.st_mode))
        return {.kind = PictureProblem::Kind::Folder};
    if (!S_ISREG(info.st_mode))
        return {.kind = PictureProblem::Kind::NotRegular};
    if (info.st_size == 0)
        return {.kind = PictureProblem::Kind::Empty};
    return {};
}
