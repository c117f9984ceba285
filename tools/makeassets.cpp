// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Trevalo's built-in pictures and writes every asset file: run by make-assets.sh, output committed.
#include "boardpictures.h"
#include "builtinpictures.h"
#include "cells.h"
#include "drawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

namespace {

// The hicolor theme sizes the desktop icon comes in; the list is CMake's, where the icons are installed.
constexpr int kDesktopIconSizes[] = {TREVALO_ICON_SIZES};

void fail(const QString &what)
{
    std::fprintf(stderr, "makeassets: %s\n", qPrintable(what));
    std::exit(1);
}

void writeJpeg(const QImage &image, const QString &path, int dpi = 96)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    copy.setDotsPerMeterX(dotsPerMeter);
    copy.setDotsPerMeterY(dotsPerMeter);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(true);
    writer.setOptimizedWrite(true);
    if (!writer.write(copy))
        fail(path + ": " + writer.errorString());
}

// The drawing in a colour table of 1 << bitsPerPixel entries: the sixteen classic colours for 4 bits,
// the drawing's own 256 for 8. Transparent pixels become black, which is what an icon's mask
// expects beneath it.
QImage indexedIcon(const QImage &drawing, int bitsPerPixel)
{
    QImage opaque = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            row[x] = qAlpha(row[x]) < 128 ? qRgb(0, 0, 0) : qRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
    }
    return bitsPerPixel == 4 ? opaque.convertToFormat(QImage::Format_Indexed8, kSixteenColours, Qt::ThresholdDither)
                             : opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

// Writes a single-image .ico of the drawing: an indexed bitmap (4 or 8 bits a pixel) and the mask
// that leaves its transparent pixels out.
void writeIco(const QImage &drawing, int bitsPerPixel, const QString &path)
{
    const QImage indexed = indexedIcon(drawing, bitsPerPixel);
    const int size = indexed.width();
    const int colours = 1 << bitsPerPixel;
    const int xorRow = (size * bitsPerPixel / 8 + 3) / 4 * 4;
    const int andRow = ((size + 7) / 8 + 3) / 4 * 4;
    const int imageBytes = 40 + colours * 4 + xorRow * size + andRow * size;

    QByteArray data;
    // The headers are laid out as the format's tables give them, a record a line.
    // clang-format off
    auto u8 = [&](int v) { data.append(char(v & 0xff)); };
    auto u16 = [&](int v) { u8(v); u8(v >> 8); };
    auto u32 = [&](quint32 v) { u16(int(v & 0xffff)); u16(int(v >> 16)); };

    u16(0); u16(1); u16(1);                                      // icon directory, one image
    u8(size); u8(size); u8(colours == 256 ? 0 : colours); u8(0);
    u16(1); u16(bitsPerPixel); u32(imageBytes); u32(22);
    u32(40); u32(size); u32(size * 2); u16(1); u16(bitsPerPixel);  // BITMAPINFOHEADER; height counts the mask
    u32(0); u32(xorRow * size + andRow * size); u32(0); u32(0); u32(colours); u32(0);
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        u8(qBlue(c)); u8(qGreen(c)); u8(qRed(c)); u8(0);
    }
    // clang-format on
    for (int y = size - 1; y >= 0; --y) { // rows run bottom-up
        QByteArray row(xorRow, 0);
        for (int x = 0; x < size; ++x) {
            const int index = indexed.pixelIndex(x, y);
            if (bitsPerPixel == 8)
                row[x] = char(index);
            else
                row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
        }
        data.append(row);
    }
    for (int y = size - 1; y >= 0; --y) { // the mask: a set bit is a transparent pixel
        QByteArray row(andRow, 0);
        for (int x = 0; x < size; ++x)
            if (qAlpha(drawing.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        data.append(row);
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        fail(path + ": " + file.errorString());
}

// The file of a picture drawn at scale, 1 or 2, named as the game looks for it.
QString atScale(const QString &name, int scale) { return scale == 1 ? name : assetAt2x(name); }

// Every tile's slice but the gap tile's, which shows the emblem.
void writeSlices(const QImage &picture, BoardPicture board, const QString &out, int scale)
{
    const int slice = kSlice * scale;
    const Grid grid = Grid::classic();
    for (int n = 1; n <= grid.tileCount(); ++n) {
        if (n == grid.gapTile())
            continue;
        const Cell home = grid.home(n);
        const int y = home.row * slice;
        const QImage tile = picture.copy(home.column * slice, y, slice, std::min(slice, picture.height() - y));
        const QString path = out + '/' + tileAsset(board, n);
        QDir().mkpath(QFileInfo(path).path());
        writeJpeg(tile, atScale(path, scale));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        fail("usage: makeassets <assets folder>");
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out + "/samples");

    // The pictures a window shows, at each scale from the same drawing; the reference picture and
    // the samples, which stand for the player's own photos, at 1x only.
    for (const int scale : kPictureScales) {
        const QImage a = drawPictureA(scale);
        const QImage b = drawPictureB(scale);
        writeSlices(a, BoardPicture::A, out, scale);
        writeSlices(b, BoardPicture::B, out, scale);
        if (scale == 1) {
            writeJpeg(a, out + "/reference.jpg");
            writeJpeg(a, out + "/samples/" + pictureFileName(BoardPicture::A));
            writeJpeg(b, out + "/samples/" + pictureFileName(BoardPicture::B));
        }
        const int thumbnail = 177 * scale;
        writeJpeg(a.scaled(thumbnail, thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                  atScale(out + "/thumbnailA.jpg", scale), 200 * scale);
        writeJpeg(b.scaled(thumbnail, thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                  atScale(out + "/thumbnailB.jpg", scale), 300 * scale);
        writeJpeg(drawEmblem(scale), atScale(out + "/emblem.jpg", scale));
        writeJpeg(drawCounterBackground(scale), atScale(out + "/counter.jpg", scale));
    }
    // The emblem once more at four times, for the gap tile of a grid of larger cells than the
    // classic one's at a scale up to 200 %.
    writeJpeg(drawEmblem(4), out + "/" + kLargestEmblem);

    // One drawing for every icon: the windows' two, and the desktop's, each drawn at its own size so
    // that its lines fall on whole pixels.
    writeIco(drawIcon(32), 4, out + "/trevalo32.ico");
    writeIco(drawIcon(48), 8, out + "/trevalo48.ico");
    QDir().mkpath(out + "/icons");
    for (const int size : kDesktopIconSizes) {
        const QString path = QStringLiteral("%1/icons/%2.png").arg(out).arg(size);
        if (!drawIcon(size).save(path))
            fail(qPrintable("cannot write " + path));
    }
    return 0;
}
