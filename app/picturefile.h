// Reading a board's picture file, with every way it can go wrong told in words a player understands.
#pragma once

#include <QImage>
#include <QString>

struct PictureFile
{
    QImage image;
    QString problem;   // empty when image holds the picture
};

// The largest picture we decode: far beyond any sensible board picture, far below what would
// exhaust memory. A file whose header claims more is refused before any pixel is decoded.
inline constexpr int kPictureAllocationLimitMiB = 64;
inline constexpr qint64 kPictureFileByteLimit = 64ll * 1024 * 1024;

PictureFile loadPictureFile(const QString &path);

// "Impossibile caricare l'immagine "<path>": <problem>."
QString pictureErrorText(const QString &path, const QString &problem);
