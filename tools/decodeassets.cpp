// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes the built-in pictures while the game is built, with the same decoders the game would use,
// into the form builtinpictures.h describes. Usage: decodeassets <assets folder> <output folder> <asset>...
#include "builtinpictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "decodeassets: %s\n", qPrintable(what));
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        fail(QStringLiteral("usage: decodeassets <assets folder> <output folder> <asset>..."));
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString asset = QString::fromLocal8Bit(argv[i]);
        QImageReader reader(in + '/' + asset);
        QImage image = reader.read();
        if (image.isNull())
            fail(QStringLiteral("cannot read %1: %2").arg(asset, reader.errorString()));
        // The formats a pixmap keeps on screen, so that showing the picture converts nothing.
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

        BuiltinPictureHeader header{};
        std::memcpy(header.magic, kBuiltinPictureMagic, sizeof header.magic);
        header.width = quint32(image.width());
        header.height = quint32(image.height());
        header.format = quint32(image.format());
        const QString path = out + '/' + asset;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        bool written = file.open(QIODevice::WriteOnly)
                && file.write(reinterpret_cast<const char *>(&header), sizeof header) == qint64(sizeof header);
        for (int y = 0; written && y < image.height(); ++y)
            written = file.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4)
                    == image.width() * 4;
        if (!written || !file.flush())
            fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    return 0;
}
