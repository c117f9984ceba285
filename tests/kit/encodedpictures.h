// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files made by the tests themselves, in every form the game must read or refuse.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

struct jpeg_compress_struct;
struct GifFileType;
struct ColorMapObject;

// Smooth gradients in red and green, a fine pattern in blue: every pixel tells where it is.
QImage testCard(QSize size);

// The picture in one of Qt's own formats ("JPEG", "PNG", "BMP", "XPM", ...).
QByteArray encoded(const QImage &image, const char *format, bool progressive = false);

// libjpeg compressing into memory: compress is given the object with its error manager and memory
// destination in place, sets the header, starts and writes every row; the file comes back.
QByteArray jpegInMemory(const std::function<void(jpeg_compress_struct &)> &compress);

// giflib writing a GIF into out, done at EGifCloseFile; and the 256-entry palette of an indexed
// picture, for GifFreeMapObject once written.
GifFileType *gifInto(QByteArray &out);
ColorMapObject *gifPalette(const QImage &indexed);

// Qt writes no GIF: giflib makes one, the picture on a 256-colour palette, its rows in the four
// interlaced passes when asked; a fully see-through colour becomes the transparent one.
QByteArray gif(const QImage &picture, bool interlaced = false);

// libpng makes the PNGs Qt cannot write: Adam7-interlaced ones.
QByteArray interlacedPng(const QImage &picture);

// A PNG of size far larger than the tests hold in memory, written row by row; its pixel at (x, y)
// is largePngPixel(x, y).
bool writeLargePng(const QString &path, QSize size);
QRgb largePngPixel(int x, int y);

// A photo-like JPEG written to path: smooth gradients with fine detail, so it compresses as photos do.
bool writePhoto(const QString &path, QSize size, bool progressive);

// libjpeg compressing the picture as RGB: setUp changes its defaults before it starts.
QByteArray rgbJpeg(const QImage &picture, const std::function<void(jpeg_compress_struct &)> &setUp);
// Luma sampled h x v times as finely as the chroma, in rgbJpeg's setUp.
void setLumaSampling(jpeg_compress_struct &cinfo, int h, int v);

// A colour JPEG whose luma is sampled h x v times as finely as its chroma, as cjpeg's -sample hxv
// writes it: 2 x 2 is the common 4:2:0, 4 x 2 is 4:1:0.
QByteArray sampledJpeg(const QImage &picture, int h, int v);

// A baseline JPEG whose scan is arithmetic-coded rather than Huffman-coded.
QByteArray arithmeticJpeg(const QImage &picture);

// A 24-bit BMP stored top-down (a negative height), as many writers store it.
QByteArray topDownBmp(const QImage &picture);
