// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// HEIF files laid out item by item, as a hostile sender would lay them: coded pictures taken from
// libheif's own encoder, then grids, overlays and sizes put together by hand.
#pragma once

#include "phonepictures.h"

#include <QByteArray>
#include <QList>
#include <QSize>

// A picture coded by libheif's encoder: its decoder configuration (a whole hvcC or av1C box), its
// coded data, and its size.
struct CodedPicture
{
    HeifCodec codec = HeifCodec::Hevc;
    QByteArray config;
    QByteArray data;
    QSize size;
};
CodedPicture codedPicture(const QImage &picture, HeifCodec codec);

// One item of a file: its type, its data (in the file's mdat, or the meta box's idat), its properties
// (whole boxes) and the items it is derived from (numbered from 1, in the order given).
struct HeifItem
{
    QByteArray type;
    QByteArray data;
    QList<QByteArray> properties;
    QList<quint32> sources;
    bool inIdat = false;
    quint32 thumbnailOf = 0; // the item this one is a thumbnail of, or 0
};

// The coded picture as an item of the size it declares (its own, unless given).
HeifItem codedItem(const CodedPicture &picture, QSize declared = {});

// A grid of rows x columns of the sources on a canvas; an overlay of the sources, each at the
// canvas's corner. Each declares the size given.
HeifItem gridItem(int rows, int columns, QSize canvas, const QList<quint32> &sources, QSize declared);
HeifItem overlayItem(QSize canvas, const QList<quint32> &sources, QSize declared);

// A phone's photo as phones store it: the stored picture cut into HEVC (or AV1) tiles of tileSide
// pixels, laid out by a grid item that is the primary picture, with the rotation and mirror (irot, imir) that turn
// it upright as Exif's orientation 1 to 8 says.
QByteArray phoneGridHeic(const QImage &stored, int tileSide, int orientation, HeifCodec codec = HeifCodec::Hevc);

// A whole HEIF file of the items, the first the primary picture.
QByteArray heifOfItems(const QList<HeifItem> &items, HeifCodec codec = HeifCodec::Hevc);

// A HEIF image sequence alone, as a camera's burst may be saved: a movie box and no still picture.
QByteArray heifSequenceOnly();

// An ispe box: the size an item declares.
QByteArray ispeBox(QSize size);
