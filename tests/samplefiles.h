// The sample picture files, whole and spoilt in the ways the tests need.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray sampleJpeg() { return readAll(QStringLiteral(TREVALO_SAMPLES "/IMM1.JPG")); }

// The sample with the height and width of its frame header set to 30000 x 30000.
inline QByteArray hugeJpeg()
{
    QByteArray data = sampleJpeg();
    for (qsizetype i = 2; i + 9 < data.size();) {
        const auto marker = static_cast<unsigned char>(data[i + 1]);
        const int length = (static_cast<unsigned char>(data[i + 2]) << 8) | static_cast<unsigned char>(data[i + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            for (int offset : {5, 7}) {
                data[i + offset] = char(30000 >> 8);
                data[i + offset + 1] = char(30000 & 0xff);
            }
            return data;
        }
        i += 2 + length;
    }
    return {};
}
