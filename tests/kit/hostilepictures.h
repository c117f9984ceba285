// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files built to make a decoder work as hard as it can be made to, or to slip damage past it:
// the files a hostile sender would craft, each from a recipe.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

// One scan of a progressive JPEG: the band of coefficients Ss to Se, and the bit positions Ah, Al.
struct JpegScan
{
    int Ss, Se, Ah, Al;
};

// A flat grey JPEG of the given size, encoded by libjpeg with the given progression (which libjpeg
// checks as it encodes).
QByteArray greyProgressiveJpeg(QSize size, const QList<JpegScan> &scans);

// The same of noise at quality 100: every coefficient sent, the most a decoder's scans can be made to
// carry at that size.
QByteArray noisyProgressiveJpeg(QSize size, const QList<JpegScan> &scans);

// A colour JPEG of the picture at 4:4:4 and quality 95, progressive in n scans (4 to 190): the DC
// coefficients of all three components, then each component's AC coefficients in bands of their own.
QByteArray progressiveJpegOfScans(const QImage &picture, int n);

// The slowest picture the game takes, seconds of one core: 100 megapixels of noise in the twelve
// heaviest scans. Made once a process, as making it takes seconds too.
const QByteArray &slowestJpeg();

// A grey progression of n scans (3 to 27), each a pass over every block carrying as much as a scan can:
// two bands of the AC coefficients, each sent to ten bits short and refined bit by bit, and the DC
// coefficient sent the same way with what scans are left.
QList<JpegScan> heaviestScans(int n);

// A JPEG cut into its scans: prefix holds the markers before the first scan's tables, each group one
// scan with the tables that come before it, suffix the end marker.
struct JpegScans
{
    QByteArray prefix;
    QList<QByteArray> groups;
    QByteArray suffix;
};
JpegScans jpegScans(const QByteArray &jpeg);

// A 4096 x 4096 grey progressive JPEG whose AC bands are sent whole, then sent again, repeats times
// over: libjpeg decodes every repeat of every block. 33 bytes a repeat.
QByteArray repeatedRefinementJpeg(int repeats);

// A small progressive colour JPEG whose first scan, the DC coefficients, comes twice.
QByteArray repeatedFirstScanJpeg();

// A grey progressive JPEG that libjpeg writes and reads without complaint, in scans scans (64 to 127):
// each AC coefficient in a scan of its own, the first scans - 64 of them in two passes.
QByteArray jpegOfScans(int scans, QSize size = {64, 64});

// A GIF whose frames are all index 0, LZW-coded as compactly as the format allows (about 2,700 pixels a
// byte): frames frames of frame size on a screen of that size.
QByteArray lzwBombGif(QSize frame, int frames);

// A GIF of frames one-pixel frames.
QByteArray manyFramesGif(int frames);

// A GIF of one 4 x 4 frame whose every pixel is colour index, on a global palette of colours colours
// (2, 4, ... 256; 0 for no palette at all).
QByteArray literalGif(int colours, int index);

// A GIF whose screen claims the given size, holding a one-pixel frame.
QByteArray gifOfScreen(QSize screen);

// A progressive CMYK JPEG whose frame header claims the given size, its scans those of a small picture.
QByteArray cmykJpegClaiming(QSize size);

// An 8-bit palette PNG whose palette holds 4 colours while its pixels use indexes up to 255.
QByteArray shortPalettePng();

// A small grey PNG whose header claims width instead, its checksum fixed: libpng warns of a width of
// 0 or past its limits before it refuses the header.
QByteArray pngClaimingWidth(quint32 width);
// The same claiming a size of width x height: a file of header alone, as far as a decoder that
// believed it would find.
QByteArray pngClaiming(quint32 width, quint32 height);

// An intact grey PNG one pixel wide and rows tall.
QByteArray tallPng(int rows);

// An intact PNG of 16-bit RGBA, every sample 0, compressed as far as zlib goes: the most pixel data
// a PNG of its size can hold (about 1,000 bytes of it for each byte of file).
QByteArray zeroPng(QSize size);

// A small intact PNG with a compressed text chunk that holds textBytes bytes of spaces.
QByteArray pngWithText(int textBytes);

// An animated WebP whose canvas is of the given size and whose frames, frames of them, each cover one
// pixel of it: a few bytes a frame, each a pass over the canvas for the decoder.
QByteArray webpAnimationOfCanvas(QSize canvas, int frames);
