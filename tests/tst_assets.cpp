// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures and icons: sizes, formats, slices a player can tell apart, and the decoded
// form the game carries them in.
#include "boardimages.h"
#include "builtinpictures.h"
#include "committedassets.h"
#include "imagecompare.h"
#include "look.h"
#include "samplefiles.h"

#include <QImage>
#include <QResource>
#include <QTest>

namespace {

// Checks the built-in pictures and icons at two levels: the raw bytes of the committed files, and
// the images Qt or the game makes of them. For JPEGs, a small header reader collects the facts a
// decoded image no longer shows, and the test then decodes the same bytes as a cross-check. Other
// tests compare slices with each other, with the sample pictures and with the files on disk by
// mean colour difference or exact pixels. The data functions supply the rows, and each row runs
// its test on its own.
struct JpegFacts
{
    // Stays false unless a frame header was found and the data ends with kEndOfImage, so a
    // truncated file fails even when its header reads well.
    bool valid = false;
    bool progressive = false;
    int density = 0; // dots per inch from the JFIF header, 0 if none
    QSize size;
};

// Walks the segments up to the first frame header and returns there, so a density counts only if
// its JFIF segment comes earlier.
JpegFacts jpegFacts(const QByteArray &data)
{
    JpegFacts facts;
    // Data without the start-of-image marker, empty data included, keeps the defaults and so is
    // not valid.
    if (!data.startsWith(QByteArrayLiteral("\xFF\xD8")))
        return facts;
    for (const JpegSegment &segment : jpegSegments(data)) {
        // Offsets count from the segment's 0xFF byte. The cast matters because char may be signed:
        // the low byte of 200, 0xC8, would otherwise become -56 and spoil the value built from two
        // bytes.
        const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[segment.offset + i]); };
        // The explicit length 5 keeps the terminating zero in the comparison. Unit 1 means dots
        // per inch; with any other unit the density stays 0. Bytes 0x01 0x2C give 256 + 44 = 300.
        if (segment.marker == 0xE0 && data.mid(segment.offset + 4, 5) == QByteArray("JFIF\0", 5) && byte(11) == 1)
            facts.density = (byte(12) << 8) | byte(13);
        // Baseline, extended sequential and progressive frames share one layout, with the height
        // before the width.
        if (segment.marker == 0xC0 || segment.marker == 0xC1 || segment.marker == 0xC2) {
            facts.progressive = segment.marker == 0xC2;
            facts.size = QSize((byte(7) << 8) | byte(8), (byte(5) << 8) | byte(6));
            facts.valid = data.endsWith(kEndOfImage);
            return facts;
        }
    }
    return facts;
}

} // namespace

// Qt Test runs every private slot as a test, except that a slot ending in _data fills the table
// for its namesake. A helper declared among them would be run as a test too.
class AssetsTest : public QObject
{
    Q_OBJECT

private slots:
    void jpegs_data();
    void jpegs();
    void icons_data();
    void icons();
    void slicesAreDistinct_data();
    void slicesAreDistinct();
    void samplesArePicturesAAndB();
    void decodedAsDrawn_data();
    void decodedAsDrawn();
    void programIconIsTheDesktopDrawing();
};

void AssetsTest::jpegs_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("dpi"); // 0: not checked
    QTest::newRow("reference picture") << ":/reference.jpg" << QSize(340, 340) << 0;
    QTest::newRow("thumbnail of B") << ":/thumbnailB.jpg" << QSize(177, 177) << 300;
    QTest::newRow("thumbnail of A") << ":/thumbnailA.jpg" << QSize(177, 177) << 200;
    QTest::newRow("counter background") << ":/counter.jpg" << QSize(200, 200) << 0;
    QTest::newRow("emblem") << ":/emblem.jpg" << QSize(68, 68) << 0;
    QTest::newRow("emblem at 4x") << ":/emblem@4x.jpg" << QSize(272, 272) << 0;
    QTest::newRow("sample IMM1") << TREVALO_SAMPLES "/IMM1.JPG" << QSize(340, 340) << 0;
    QTest::newRow("sample IMMB1") << TREVALO_SAMPLES "/IMMB1.JPG" << QSize(340, 339) << 0;
    for (BoardPicture picture : {BoardPicture::A, BoardPicture::B})
        for (int n = 1; n <= 24; ++n) {
            const QSize size(68, picture == BoardPicture::B && n > 20 ? 67 : 68);
            QTest::addRow("picture %c, tile %d", picture == BoardPicture::A ? 'A' : 'B', n)
                    << tileImagePath(picture, n) << size << 0;
        }
}

void AssetsTest::jpegs()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, dpi);
    const QByteArray data = readAll(path);
    const JpegFacts facts = jpegFacts(data);
    QVERIFY2(facts.valid, "not a whole JPEG");
    QVERIFY2(facts.progressive, "not progressive");
    QCOMPARE(facts.size, size);
    if (dpi)
        QCOMPARE(facts.density, dpi);
    // The header could promise a size the decoder does not deliver, so the decoded image is
    // measured as well.
    const QImage image = QImage::fromData(data);
    QCOMPARE(image.size(), size);
    QVERIFY(!image.isGrayscale());
}

void AssetsTest::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("fileSize");
    // The size follows from the format: 22 bytes of directory, 40 of bitmap header, 16 * 4 of
    // palette, 512 of pixels and 128 of mask make 766.
    QTest::newRow("program icon") << ":/trevalo32.ico" << 32 << 4 << 766;
    // Here 22 + 40 + 256 * 4 + 2304 + 384 = 3774; each mask row of 48 bits is padded from 6 to 8
    // bytes.
    QTest::newRow("reference window icon") << ":/trevalo48.ico" << 48 << 8 << 3774;
}

void AssetsTest::icons()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, fileSize);
    const QByteArray data = readAll(path);
    // This comes before the indexed reads below: a short or empty file ends the test here instead
    // of being read past its end.
    QCOMPARE(data.size(), fileSize);
    const auto u8 = [&](int i) { return int(static_cast<unsigned char>(data[i])); };
    // Icon files store their numbers low byte first, unlike the JPEG headers above.
    const auto u16 = [&](int i) { return u8(i) | u8(i + 1) << 8; };
    QCOMPARE(u16(2), 1); // an icon, not a cursor
    QCOMPARE(u16(4), 1); // one image
    QCOMPARE(u8(6), size);
    QCOMPARE(u8(7), size);
    // The colour count is a single byte, which cannot hold 256, so 8 bits are written as 0; 4 bits
    // give 16.
    QCOMPARE(u8(8), bitsPerPixel == 8 ? 0 : 1 << bitsPerPixel);
    // The bitmap header starts after the 6-byte file header and one 16-byte entry, at 22, and its
    // bit count lies 14 bytes in.
    QCOMPARE(u16(22 + 14), bitsPerPixel); // the bitmap header's bit count
    const QImage image = QImage::fromData(data, "ICO");
    QCOMPARE(image.size(), QSize(size, size));
}

void AssetsTest::slicesAreDistinct_data()
{
    QTest::addColumn<BoardPicture>("picture");
    QTest::newRow("picture A") << BoardPicture::A;
    QTest::newRow("picture B") << BoardPicture::B;
}

void AssetsTest::slicesAreDistinct()
{
    QFETCH(BoardPicture, picture);
    QList<QImage> slices;
    for (int n = 1; n <= 25; ++n) // the 24 slices and the emblem
        slices << QImage(tileImagePath(picture, n)).convertToFormat(QImage::Format_RGB32);
    // Every slice has something to see, and no two look alike, the emblem included.
    QStringList faults;
    for (int i = 0; i < slices.size(); ++i) {
        QImage flat(slices[i].size(), QImage::Format_RGB32);
        // Smooth scaling to one pixel gives the slice's average colour; a slice close to a flat
        // image of that colour shows next to nothing.
        flat.fill(slices[i].scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
        if (meanDifference(slices[i], flat) <= 4)
            faults << QStringLiteral("slice %1 is nearly plain").arg(i + 1);
        // Starting at i + 1 compares each pair once and never a slice with itself.
        for (int j = i + 1; j < slices.size(); ++j) {
            const double d = meanDifference(slices[i], slices[j]);
            if (d <= 8)
                faults << QStringLiteral("slices %1 and %2 look alike (%3)").arg(i + 1).arg(j + 1).arg(d, 0, 'f', 1);
        }
    }
    // Faults are gathered first so that one run names all of them.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

void AssetsTest::samplesArePicturesAAndB()
{
    const QImage a(QStringLiteral(TREVALO_SAMPLES "/IMM1.JPG"));
    const QImage b(QStringLiteral(TREVALO_SAMPLES "/IMMB1.JPG"));
    const QImage reference(QStringLiteral(":/reference.jpg"));
    QVERIFY(meanDifference(a, reference) < 1);
    // The corner (68, 136) is column 1, row 2, counted from 0, which is tile 2 * 5 + 1 + 1 = 12.
    QVERIFY(meanDifference(a.copy(68, 136, 68, 68), QImage(tileImagePath(BoardPicture::A, 12))) < 4);
    // Column 3, row 4 is tile 24, cut 67 high because picture B ends there.
    QVERIFY(meanDifference(b.copy(204, 272, 68, 67), QImage(tileImagePath(BoardPicture::B, 24))) < 4);
    QVERIFY(meanDifference(a, b) > 20);
}

void AssetsTest::decodedAsDrawn_data()
{
    QTest::addColumn<QString>("asset");
    for (const char *asset :
         {"reference.jpg", "thumbnailA.jpg", "thumbnailB.jpg", "counter.jpg", "emblem.jpg", "emblem@4x.jpg",
          "trevalo32.ico", "trevalo48.ico", "icons/16.png", "icons/48.png", "icons/64.png"})
        QTest::newRow(asset) << QString::fromLatin1(asset);
    for (BoardPicture picture : {BoardPicture::A, BoardPicture::B})
        for (int n = 1; n <= 24; ++n)
            QTest::newRow(qPrintable(tileAsset(picture, n))) << tileAsset(picture, n);
}

void AssetsTest::decodedAsDrawn()
{
    QFETCH(QString, asset);
    QImage drawn(committedAssetPath(asset));
    const QImage decoded = builtinImage(asset);
    QVERIFY(!drawn.isNull());
    // Qt reads the ratio an "@4x" name gives; the game sets a ratio where it shows a picture.
    drawn.setDevicePixelRatio(1);
    QCOMPARE(decoded.size(), drawn.size());
    // Every pixel as the game would have decoded it, transparency included.
    QCOMPARE(decoded, drawn.convertToFormat(decoded.format()));
    QCOMPARE(decoded.hasAlphaChannel(), drawn.hasAlphaChannel());
    // Shown from the program's own memory: the pixels are the resource's, not a copy.
    const QResource resource(builtinPicturePath(asset));
    QCOMPARE(static_cast<const void *>(decoded.constBits()),
             static_cast<const void *>(resource.data() + sizeof(BuiltinPictureHeader)));
    // And a name the game was not built with gives no picture rather than another one's.
    QVERIFY(builtinImage(asset + QStringLiteral(".missing")).isNull());
}

void AssetsTest::programIconIsTheDesktopDrawing()
{
    // QImage equality includes the format, so both sides are brought to the same one first.
    const auto premultiplied = [](const QImage &image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // At every size a dock or switcher may show, the desktop's own drawing.
    const QIcon &icon = Look::programIcon();
    // Lists compare in order, so 32 has to come first.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {16, 16}, {48, 48}, {64, 64}}));
    for (const int size : {16, 32, 48, 64})
        QCOMPARE(premultiplied(icon.pixmap(QSize(size, size), 1.0).toImage()),
                 premultiplied(QImage(committedAssetPath(QStringLiteral("icons/%1.png").arg(size)))));
    QCOMPARE(Look::programIcon32().availableSizes(), QList<QSize>{QSize(32, 32)});
    // The 32 x 32 program icon keeps to the sixteen classic colours, and it is the desktop's own
    // 32-pixel icon, transparent corners and all.
    const QImage program = premultiplied(Look::programIcon32().pixmap(QSize(32, 32), 1.0).toImage());
    QCOMPARE(program, premultiplied(QImage(committedAssetPath(QStringLiteral("icons/32.png")))));
    QCOMPARE(qAlpha(program.pixel(0, 0)), 0);
    const QList<QRgb> sixteen = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                 qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                                 qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                 qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = program.pixel(x, y);
            // qRgb() sets alpha to 255, so the list matches opaque pixels only, and a
            // half-transparent edge pixel fails.
            QVERIFY(qAlpha(pixel) == 0 || (qAlpha(pixel) == 255 && sixteen.contains(pixel)));
        }
}

QTEST_MAIN(AssetsTest)
#include "tst_assets.moc"
