// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "cornersink.h"
#include "exiforientation.h"
#include "filestream.h"
#include "pictureformats.h"
#include "squarescaler.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    { }
    ~FileDescriptor()
    {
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
DecodedPicture unsupported(int fd, const QByteArray &start)
{
    if (const QString name = unreadFormatOf(start); !name.isEmpty())
        return failedDecode(DecodeProblem::Unsupported, name);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return failedDecode(DecodeProblem::Unreadable);
    const QByteArray format = QImageReader::imageFormat(&file);
    if (format.isEmpty())
        return failedDecode(DecodeProblem::NotAPicture);
    return failedDecode(DecodeProblem::Unsupported, QString::fromLatin1(format).toUpper());
}

DecodedPicture decode(int fd, RowSink &sink)
{
    QByteArray start(longestSignature(), '\0');
    const ssize_t got = readAt(fd, start.data(), std::size_t(start.size()), 0);
    if (got < 0)
        return failedDecode(DecodeProblem::Unreadable);
    start.truncate(got);
    if (const PictureFormat *format = formatOf(start))
        return format->decode(fd, sink);
    return unsupported(fd, start);
}

// Opens and decodes the file at path into sink; the picture's size, or why it was refused.
PictureFile load(const QByteArray &path, RowSink &sink, DecodedPicture &picture)
{
    if (const PictureProblem problem = checkPictureFile(path))
        return {.problem = problem};

    // Non-blocking, so that whatever took the file's place since the check cannot hang the game.
    const FileDescriptor fd(open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return refused(PictureProblem::Kind::CannotRead, errno);

    picture = decode(fd.get(), sink);
    if (picture.problem == DecodeProblem::TooSmall)
        return refused(PictureProblem::Kind::TooSmall, 0, picture);
    if (picture.problem != DecodeProblem::None)
        return refused(PictureProblem::Kind::Decode, 0, picture);
    return {.size = picture.size};
}

} // namespace

PictureFile loadPictureFile(const QByteArray &path, QSize shownSize, const std::atomic_bool *stop)
{
    CornerSink corner(shownSize);
    corner.stopWhen(stop);
    DecodedPicture picture;
    PictureFile file = load(path, corner, picture);
    if (!file.problem)
        file.image = corner.result();
    return file;
}

PictureFile loadSquarePicture(const QByteArray &path, int side, const std::atomic_bool *stop)
{
    SquareScaler square(side);
    square.stopWhen(stop);
    DecodedPicture picture;
    PictureFile file = load(path, square, picture);
    if (file.problem)
        return file;
    file.image = upright(square.result(), picture.orientation);
    if (file.image.isNull())
        return refused(PictureProblem::Kind::Decode, 0, failedDecode(DecodeProblem::TooLarge));
    return file;
}

PictureProblem checkPictureFile(const QByteArray &path)
{
    struct stat info = {};
    if (stat(path.constData(), &info) != 0)
        return {.kind = errno == ENOENT || errno == ENOTDIR ? PictureProblem::Kind::Missing
                                                            : PictureProblem::Kind::CannotRead,
                .error = errno};
    if (S_ISDIR(info.st_mode))
        return {.kind = PictureProblem::Kind::Folder};
    if (!S_ISREG(info.st_mode))
        return {.kind = PictureProblem::Kind::NotRegular};
    if (info.st_size == 0)
        return {.kind = PictureProblem::Kind::Empty};
    return {};
}
