// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sample picture files, whole and spoilt in the ways the tests need.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray sampleJpeg() { return readAll(QStringLiteral(TREVALO_SAMPLES "/IMM1.JPG")); }
inline QByteArray sampleJpegB() { return readAll(QStringLiteral(TREVALO_SAMPLES "/IMMB1.JPG")); }

struct JpegSegment
{
    unsigned char marker;
    qsizetype offset; // of the 0xFF that starts it
    int length;       // the length field: the segment's bytes after the marker
};

// The marker segments of a JPEG, start of scan included, with the scans' entropy-coded data skipped.
inline QList<JpegSegment> jpegSegments(const QByteArray &data)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    QList<JpegSegment> segments;
    qsizetype i = 2;
    while (i + 4 <= data.size() && byte(i) == 0xFF) {
        const unsigned char marker = byte(i + 1);
        if (marker == 0xD9)
            break;
        const int length = (byte(i + 2) << 8) | byte(i + 3);
        segments.append({marker, i, length});
        i += 2 + length;
        if (marker == 0xDA) {
            // Entropy-coded data runs to the next marker that is neither a stuffed byte nor a restart.
            while (i + 1 < data.size()
                   && !(byte(i) == 0xFF && byte(i + 1) != 0 && (byte(i + 1) < 0xD0 || byte(i + 1) > 0xD7)))
                ++i;
        }
    }
    return segments;
}

// The sample with its frame header claiming another size.
inline QByteArray withFrameSize(QByteArray data, int width, int height)
{
    for (const JpegSegment &s : jpegSegments(data)) {
        if (s.marker == 0xC0 || s.marker == 0xC1 || s.marker == 0xC2) {
            data[s.offset + 5] = char(height >> 8);
            data[s.offset + 6] = char(height & 0xff);
            data[s.offset + 7] = char(width >> 8);
            data[s.offset + 8] = char(width & 0xff);
            return data;
        }
    }
    return {};
}

inline QByteArray hugeJpeg() { return withFrameSize(sampleJpeg(), 30000, 30000); }

// Where each scan starts, at its start-of-scan marker.
inline QList<qsizetype> scanOffsets(const QByteArray &data)
{
    QList<qsizetype> offsets;
    for (const JpegSegment &s : jpegSegments(data))
        if (s.marker == 0xDA)
            offsets.append(s.offset);
    return offsets;
}

inline const QByteArray kEndOfImage("\xFF\xD9", 2);
