// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture formats the game reads, with what tells a file of each apart and the decoder that reads
// it. The rows are cmake/PictureFormats.cmake's, written out as the game builds.
#pragma once

#include "decoderresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class RowSink;

// Bytes that tell a file of a format, at an offset from its start.
struct Signature
{
    int offset;
    QByteArray bytes;
    bool matches(const QByteArray &start) const { return start.mid(offset).startsWith(bytes); }
};

struct PictureFormat
{
    QString name;                // as the player knows it: "JPEG"
    QList<Signature> signatures; // a file of the format holds one of these
    QStringList extensions;      // lower case, without the dot
    QString mimeType;
    // Reads the file from the open descriptor fd (which stays open), its rows into sink.
    DecodedPicture (*decode)(int fd, RowSink &sink);
};

// In the order of the table.
const QList<PictureFormat> &pictureFormats();

// The format whose signature start holds, or none; start holds a file's first bytes.
const PictureFormat *formatOf(const QByteArray &start);

// The name of a kind of picture the game does not read whose signature start holds ("TIFF"), or an
// empty string.
QString unreadFormatOf(const QByteArray &start);

// The most bytes a signature has: what formatOf needs of a file.
qsizetype longestSignature();

// The formats' names in the table's order.
QStringList formatNames();
