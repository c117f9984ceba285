// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "gifdecoder.h"
#include "jpegdecoder.h"
#include "qtdecoder.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on each way out of loadPictureFile. Copying is deleted because two owners
// would close the same number twice, the second time perhaps a file opened since.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { if (m_fd >= 0) close(m_fd); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The texts carry no full stop, since pictureErrorText adds it. TooLarge alone reads picture.size,
// so a decoder reporting it must have filled that in. A value outside the enum falls through to
// the last return.
QString reasonFor(const DecodedPicture &picture)
{
    switch (picture.problem) {
    case DecodeProblem::None:
        return {};
    case DecodeProblem::NotAPicture:
        return QStringLiteral("il file non contiene un'immagine riconoscibile");
    case DecodeProblem::TooLarge:
        return QStringLiteral("l'immagine è troppo grande (%1 x %2 pixel)").arg(picture.size.width()).arg(picture.size.height());
    case DecodeProblem::Truncated:
        return QStringLiteral("l'immagine è incompleta: il file è troncato o danneggiato");
    case DecodeProblem::Damaged:
        return QStringLiteral("il file è danneggiato");
    case DecodeProblem::Unreadable:
        return QStringLiteral("il file non si può leggere");
    }
    return QStringLiteral("il file è danneggiato");
}

PictureFile refused(const QString &reason)
{
    return {{}, {}, reason};
}

// strerror answers in the locale's encoding, which need not be UTF-8.
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Chooses the decoder by the file's first bytes, whatever its name says. pread leaves the file
// offset at 0, so the decoder chosen still starts at the beginning.
DecodedPicture decode(int fd, QSize shownSize)
{
    unsigned char signature[6] = {};
    const ssize_t got = pread(fd, signature, sizeof signature, 0);
    if (got < 0)
        return {{}, {}, DecodeProblem::Unreadable};

    if (got >= 2 && signature[0] == 0xFF && signature[1] == 0xD8) {
        // fclose closes the descriptor under the stream, so the stream gets a duplicate and fd
        // stays the caller's. When fdopen fails, nothing has taken the duplicate over, and it is
        // closed here.
        const int own = dup(fd);
        std::FILE *file = own >= 0 ? fdopen(own, "rb") : nullptr;
        if (!file) {
            if (own >= 0)
                close(own);
            return {{}, {}, DecodeProblem::Unreadable};
        }
        DecodedPicture picture = decodeJpeg(file, shownSize);
        std::fclose(file);
        return picture;
    }
    // A five-byte file holding GIF89 fails the length test and goes on to Qt's readers.
    if (got == 6 && (std::memcmp(signature, "GIF87a", 6) == 0 || std::memcmp(signature, "GIF89a", 6) == 0))
        return decodeGif(fd, shownSize);

    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {{}, {}, DecodeProblem::Unreadable};
    return decodeWithQt(file, shownSize);
}

} // namespace

PictureFile loadPictureFile(const QByteArray &path, QSize shownSize)
{
    struct stat info{};
    // stat follows links: one to a picture passes, a dangling one gives ENOENT. ENOTDIR means a
    // file stands where the path needs a folder.
    if (stat(path.constData(), &info) != 0)
        return refused(errno == ENOENT || errno == ENOTDIR ? QStringLiteral("il file non esiste")
                                                           : QStringLiteral("il file non si può leggere (%1)").arg(systemError(errno)));
    if (S_ISDIR(info.st_mode))
        return refused(QStringLiteral("è una cartella, non un file"));
    if (!S_ISREG(info.st_mode))
        return refused(QStringLiteral("non è un file normale"));
    if (info.st_size == 0)
        return refused(QStringLiteral("il file è vuoto"));

    // Non-blocking, so that whatever took the file's place since the check cannot hang the game.
    const FileDescriptor fd(open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return refused(QStringLiteral("il file non si può leggere (%1)").arg(systemError(errno)));

    const DecodedPicture picture = decode(fd.get(), shownSize);
    if (picture.problem != DecodeProblem::None)
        return refused(reasonFor(picture));
    return {picture.shown, picture.size, {}};
}

// Both values go into one arg call: a file named a%2.png keeps its %2, where chained calls would
// put the problem there.
QString pictureErrorText(const QString &path, const QString &problem)
{
    return QStringLiteral("Impossibile caricare l'immagine \"%1\": %2.").arg(path, problem);
}
