// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "cornersink.h"
#include "exiforientation.h"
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

const QString kReadFormats = QStringLiteral("JPEG, PNG e GIF");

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

QString reasonFor(const DecodedPicture &picture)
{
    switch (picture.problem) {
    case DecodeProblem::None: return {};
    case DecodeProblem::NotAPicture: return QStringLiteral("il file non contiene un'immagine riconoscibile");
    case DecodeProblem::TooLarge:
        if (!picture.detail.isEmpty())
            return QStringLiteral("l'immagine è troppo grande: %1").arg(picture.detail);
        return QStringLiteral("l'immagine è troppo grande (%1 x %2 pixel)")
                .arg(picture.size.width())
                .arg(picture.size.height());
    case DecodeProblem::Truncated: return QStringLiteral("l'immagine è incompleta: il file è troncato o danneggiato");
    case DecodeProblem::Damaged:
        if (!picture.detail.isEmpty())
            return QStringLiteral("il file è danneggiato: %1").arg(picture.detail);
        return QStringLiteral("il file è danneggiato");
    case DecodeProblem::Unreadable: return QStringLiteral("il file non si può leggere");
    case DecodeProblem::Unsupported:
        return QStringLiteral("formato non supportato: %1; il gioco legge immagini %2")
                .arg(picture.format, kReadFormats);
    }
    return QStringLiteral("il file è danneggiato");
}

PictureFile refused(const QString &reason) { return {{}, {}, reason}; }

// A file the game does not decode: named after the kind of picture Qt recognises in it, if any.
DecodedPicture unsupported(int fd)
{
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
    const ssize_t got = pread(fd, start.data(), std::size_t(start.size()), 0);
    if (got < 0)
        return failedDecode(DecodeProblem::Unreadable);
    start.truncate(got);
    if (const PictureFormat *format = formatOf(start))
        return format->decode(fd, sink);
    return unsupported(fd);
}

// Opens and decodes the file at path into sink; the picture's size, or why it was refused.
PictureFile load(const QByteArray &path, RowSink &sink, DecodedPicture &picture)
{
    if (const QString problem = checkPictureFile(path); !problem.isEmpty())
        return refused(problem);

    // Non-blocking, so that whatever took the file's place since the check cannot hang the game.
    const FileDescriptor fd(open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return refused(QStringLiteral("il file non si può leggere (%1)").arg(systemErrorText(errno)));

    picture = decode(fd.get(), sink);
    if (picture.problem != DecodeProblem::None)
        return refused(reasonFor(picture));
    return {{}, picture.size, {}};
}

} // namespace

PictureFile loadPictureFile(const QByteArray &path, QSize shownSize)
{
    CornerSink corner(shownSize);
    DecodedPicture picture;
    PictureFile file = load(path, corner, picture);
    if (file.problem.isEmpty())
        file.image = corner.result();
    return file;
}

PictureFile loadSquarePicture(const QByteArray &path, int side)
{
    SquareScaler square(side);
    DecodedPicture picture;
    PictureFile file = load(path, square, picture);
    if (!file.problem.isEmpty())
        return file;
    if (std::min(picture.size.width(), picture.size.height()) < kSmallestSquare)
        return refused(QStringLiteral("l'immagine è troppo piccola (%1 x %2 pixel; ne servono almeno %3 per lato)")
                               .arg(picture.size.width())
                               .arg(picture.size.height())
                               .arg(kSmallestSquare));
    file.image = upright(square.result(), picture.orientation);
    if (file.image.isNull())
        return refused(reasonFor(failedDecode(DecodeProblem::TooLarge)));
    return file;
}

QString checkPictureFile(const QByteArray &path)
{
    struct stat info = {};
    if (stat(path.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR
                ? QStringLiteral("il file non esiste")
                : QStringLiteral("il file non si può leggere (%1)").arg(systemErrorText(errno));
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("è una cartella, non un file");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("non è un file normale");
    if (info.st_size == 0)
        return QStringLiteral("il file è vuoto");
    return {};
}

QString systemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("permesso negato");
    case ELOOP: return QStringLiteral("troppi collegamenti simbolici, forse in un giro chiuso");
    case ENAMETOOLONG: return QStringLiteral("il nome è troppo lungo");
    case EIO: return QStringLiteral("errore di lettura del disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("troppi file aperti");
    case ENOMEM: return QStringLiteral("memoria esaurita");
    case EOVERFLOW:
    case EFBIG: return QStringLiteral("il file è troppo grande");
    case ENXIO:
    case ENODEV: return QStringLiteral("il dispositivo non c'è");
    default: return QStringLiteral("errore di sistema %1").arg(error);
    }
}

QString pictureErrorText(const QString &path, const QString &problem)
{
    return QStringLiteral("Impossibile caricare l'immagine \"%1\": %2.").arg(path, problem);
}
