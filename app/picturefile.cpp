#include "picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// libjpeg pads a cut-off JPEG with grey and calls it a success, so a missing end of image is
// caught here: after the headers and the first scan must come the end-of-image marker.
bool jpegHasEnd(const QByteArray &data)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 4 <= data.size()) {
        if (byte(i) != 0xFF)
            return false;
        const unsigned char marker = byte(i + 1);
        if (marker == 0xFF) {           // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9)             // end of image before any scan
            return false;
        const qsizetype length = (qsizetype(byte(i + 2)) << 8) | byte(i + 3);
        i += 2 + length;
        if (marker == 0xDA)             // start of scan: entropy-coded data follows
            return data.indexOf(QByteArrayLiteral("\xFF\xD9"), i) >= 0;
    }
    return false;
}

} // namespace

PictureFile loadPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("il file non esiste")};
    if (info.isDir())
        return {{}, QStringLiteral("è una cartella, non un file")};
    if (info.size() == 0)
        return {{}, QStringLiteral("il file è vuoto")};
    if (info.size() > kPictureFileByteLimit)
        return {{}, QStringLiteral("il file è troppo grande (%1 byte)").arg(info.size())};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("il file non si può leggere (%1)").arg(file.errorString())};
    QByteArray data = file.readAll();
    if (data.isEmpty())
        return {{}, QStringLiteral("il file non si può leggere")};

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(kPictureAllocationLimitMiB);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return {{}, QStringLiteral("il file non contiene un'immagine riconoscibile")};

    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(kPictureAllocationLimitMiB) * 1024 * 1024)
        return {{}, QStringLiteral("l'immagine è troppo grande (%1 x %2 pixel)").arg(size.width()).arg(size.height())};
    if (format == "jpeg" && !jpegHasEnd(data))
        return {{}, QStringLiteral("l'immagine è incompleta: il file è troncato o danneggiato")};

    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("l'immagine è danneggiata (%1)").arg(reader.errorString())};
    return {image, {}};
}

QString pictureErrorText(const QString &path, const QString &problem)
{
    return QStringLiteral("Impossibile caricare l'immagine \"%1\": %2.").arg(path, problem);
}
