// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a board's picture file, and every way it can go wrong, as facts the game puts into words.
#pragma once

#include "decoderresult.h"
#include "geometry.h"
#include "pictureread.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

// Why a picture file cannot be played.
struct PictureProblem
{
    enum class Kind {
        None,
        Missing,    // no file of that name
        Folder,     // a folder of that name
        NotRegular, // a device, a pipe or a socket
        Empty,
        CannotRead, // a system call failed: error holds its errno
        Decode,     // its decoder refused it: decoded says why
        TooSmall,   // shorter on a side than the request's smallest: decoded.size, and that side as decoded.number
        // its decoder process ended without a picture: error holds the signal that ended it, 0 when
        // it ran out of time, -1 when it gave no answer or a broken one
        ReadUnsafely,
    };
    Kind kind = Kind::None;
    int error = 0;
    DecodedPicture decoded = {};

    explicit operator bool() const { return kind != Kind::None; }
};

struct PictureFile
{
    QImage image = {};           // the picture's top-left corner, as much of it as was asked for, or its square
    QSize size = {};             // the whole picture's size
    PictureProblem problem = {}; // none when image holds the picture
};

// Decodes the file at path (bytes, as the file system names it), keeping the top-left shownSize
// pixels. A file is refused unless its decoder reads all of it without a complaint. Setting *stop,
// from any thread, ends the read at its next row.
PictureFile loadPictureFile(const QByteArray &path, QSize shownSize, const std::atomic_bool *stop = nullptr);

// The player's own picture as a board shows it: read as strictly as loadPictureFile reads, turned
// upright by its Exif orientation, and its centred square averaged down (or enlarged smoothly) to
// side x side pixels. Only the square is ever held, at most a few rows of the picture beside it. A
// picture shorter than smallestSide on a side is refused: its header is enough to tell.
PictureFile loadSquarePicture(const QByteArray &path, int side, int smallestSide,
                              const std::atomic_bool *stop = nullptr);

// The same reads from a descriptor already open (which stays open). A file no decoder knows is
// refused as NotAPicture, its first bytes left in *unknownStart for nameUnknownPicture.
PictureFile readPicture(int fd, const PictureRequest &request, const std::atomic_bool *stop, QByteArray *unknownStart);
// A decoder's pixels made into the picture that was asked for, or the refusal its facts give: the
// square enlarged if it is smaller than asked, and turned upright; read here or in a decoder process
// alike.
PictureFile finishedRead(DecodedPixels read, const PictureRequest &request);
// The pixels as an image, which takes them over; a square smaller than side enlarged smoothly.
QImage imageOf(Pixels pixels);
QImage squareImage(Pixels pixels, int side);
// Why a file of no format the game reads is refused: the kind of picture it holds, if this game or
// Qt knows its first bytes (start), else that it is no picture.
PictureProblem nameUnknownPicture(const QByteArray &start);

// Checks the file at path as checkPictureFile does and opens it for reading into fd, which the caller
// closes; what is wrong when it cannot.
PictureProblem openPictureFile(const QByteArray &path, int &fd);

// Whether path names a file that could be a picture at all: no problem when it does, else what is
// wrong, as loadPictureFile finds it. Nothing is read from the file.
PictureProblem checkPictureFile(const QByteArray &path);
