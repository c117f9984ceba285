// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "cornersink.h"
#include "exiforientation.h"
#include "filestream.h"
#include "pictureformats.h"
#include "squarescaler.h"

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

DecodedPicture decode(int fd, RowSink &sink, QByteArray *unknownStart)
{
    // Long enough both for the longest signature and for naming an unknown file later, so the
    // start is read only once.
    QByteArray start(std::max(longestSignature(), kUnknownStartBytes), '\0');
    const ssize_t got = readAt(fd, start.data(), std::size_t(start.size()), 0);
    if (got < 0)
        return failedDecode(DecodeProblem::Unreadable);
    // A file shorter than the buffer leaves zeros at its end; cutting them off keeps them from
    // being matched as the file's own bytes.
    start.truncate(got);
    if (const PictureFormat *format = formatOf(start))
        return format->decode(fd, sink);
    *unknownStart = start;
    return failedDecode(DecodeProblem::NotAPicture);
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
    DecodedPicture picture;
    if (request.kind == PictureRequest::Kind::Corner) {
        CornerSink corner(request.size);
        corner.stopWhen(stop);
        picture = decode(fd, corner, unknownStart);
        if (picture.problem != DecodeProblem::None)
            return refusedFor(picture);
        return {.image = corner.result(), .size = picture.size};
    }
    // Only the width of the requested size counts for a square; loadSquarePicture passes side for
    // both.
    SquareScaler square(request.size.width());
    square.stopWhen(stop);
    picture = decode(fd, square, unknownStart);
    if (picture.problem != DecodeProblem::None)
        return refusedFor(picture);
    // The turn is applied to the finished square, which keeps its sides under any quarter turn.
    // The size stays as the decoder reported it.
    PictureFile file{.image = upright(square.result(), picture.orientation), .size = picture.size};
    if (file.image.isNull())
        return refused(PictureProblem::Kind::Decode, 0, failedDecode(DecodeProblem::TooLarge));
    return file;
}

PictureProblem nameUnknownPicture(const QByteArray &start) { return refusedFor(unsupported(start)).problem; }

PictureFile loadPictureFile(const QByteArray &path, QSize shownSize, const std::atomic_bool *stop)
{
    return loadHere(path, {PictureRequest::Kind::Corner, shownSize}, stop);
}

PictureFile loadSquarePicture(const QByteArray &path, int side, const std::atomic_bool *stop)
{
    return loadHere(path, {PictureRequest::Kind::Square, QSize(side, side)}, stop);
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
