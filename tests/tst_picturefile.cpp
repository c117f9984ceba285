// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a board's picture file: good pictures load, and every bad file says what is wrong with it.
#include "picturefile.h"
#include "samplefiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <gif_lib.h>

#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <random>

namespace {

const QSize kShown(325, 325);

QImage testCard(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 0xff);
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return data;
}

// Qt writes no GIF, so giflib makes one: the picture on a 256-colour palette.
QByteArray gif(const QImage &picture)
{
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out;
    int error = 0;
    GifFileType *file = EGifOpen(&out, [](GifFileType *g, const GifByteType *bytes, int n) {
        static_cast<QByteArray *>(g->UserData)->append(reinterpret_cast<const char *>(bytes), n);
        return n;
    }, &error);
    GifColorType colours[256] = {};
    for (int i = 0; i < indexed.colorCount(); ++i)
        colours[i] = {GifByteType(qRed(indexed.color(i))), GifByteType(qGreen(indexed.color(i))), GifByteType(qBlue(indexed.color(i)))};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    EGifPutScreenDesc(file, indexed.width(), indexed.height(), 8, 0, map);
    EGifPutImageDesc(file, 0, 0, indexed.width(), indexed.height(), false, nullptr);
    for (int y = 0; y < indexed.height(); ++y)
        EGifPutLine(file, const_cast<GifPixelType *>(indexed.constScanLine(y)), indexed.width());
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return out;
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &content, const QString &name = QStringLiteral("IMM1.JPG"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

PictureFile load(const QString &path) { return loadPictureFile(QFile::encodeName(path), kShown); }

// What libjpeg says of a whole, ordinary decode of every row: the test's own witness.
struct FullDecode
{
    bool clean = false;   // no error and no warning
    QImage corner;
};

FullDecode decodeEveryRow(const QByteArray &data)
{
    struct Errors { jpeg_error_mgr manager; std::jmp_buf escape; };
    FullDecode result;
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Errors *>(c->err)->escape, 1); };
    errors.manager.output_message = [](j_common_ptr) {};
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (std::int64_t(cinfo.image_width) * cinfo.image_height > 50'000'000) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    QImage all(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = all.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    result.clean = errors.manager.num_warnings == 0;
    result.corner = all.copy(QRect(QPoint(), all.size().boundedTo(kShown)));
    jpeg_destroy_decompress(&cinfo);
    return result;
}

long peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT

private slots:
    void goodPictures_data();
    void goodPictures();
    void cameraPhoto();
    void hugeHeaderRefusedBeforeDecoding();
    void badFiles_data();
    void badFiles();
    void damagedPictures_data();
    void damagedPictures();
    void damagedCorpus();
    void folderNameNotUtf8();
    void errorText();
};

void PictureFileTest::goodPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("expected");   // null: compare with Qt's own reading of the file
    const QImage card = testCard(QSize(90, 70));
    QTest::newRow("picture A sample") << sampleJpeg() << QSize(340, 340) << QImage();
    QTest::newRow("picture B sample") << sampleJpegB() << QSize(340, 339) << QImage();
    QTest::newRow("bytes after the end of image") << sampleJpeg() + QByteArray(100, 'x') << QSize(340, 340) << QImage();
    QTest::newRow("baseline JPEG") << encoded(testCard(QSize(400, 300)), "JPEG") << QSize(400, 300) << QImage();
    QTest::newRow("grey JPEG") << encoded(testCard(QSize(64, 48)).convertToFormat(QImage::Format_Grayscale8), "JPEG")
                               << QSize(64, 48) << QImage();
    QTest::newRow("a PNG under a .JPG name") << encoded(card, "PNG") << QSize(90, 70) << card;
    QTest::newRow("a BMP under a .JPG name") << encoded(card, "BMP") << QSize(90, 70) << card;
    QTest::newRow("a GIF under a .JPG name") << gif(card) << QSize(90, 70)
                                             << card.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

void PictureFileTest::goodPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QFETCH(QImage, expected);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const QString path = writeFile(dir, content);
    if (expected.isNull())
        expected = QImage(path);   // Qt's own reading: the game must show a file as Qt would

    const PictureFile picture = load(path);
    QCOMPARE(picture.problem, QString());
    QCOMPARE(picture.size, size);
    const QSize corner = size.boundedTo(kShown);
    QCOMPARE(picture.image.size(), corner);
    QCOMPARE(picture.image.convertToFormat(QImage::Format_RGB32),
             expected.copy(QRect(QPoint(), corner)).convertToFormat(QImage::Format_RGB32));
}

void PictureFileTest::cameraPhoto()
{
    // A 20-megapixel camera photo: loads whole, and the corner shown is the photo's own.
    const QImage photo = testCard(QSize(5472, 3648));
    QTemporaryDir dir;
    const QString path = writeFile(dir, encoded(photo, "JPEG"));
    const PictureFile picture = load(path);
    QCOMPARE(picture.problem, QString());
    QCOMPARE(picture.size, QSize(5472, 3648));
    QCOMPARE(picture.image, QImage(path).copy(0, 0, 325, 325));
}

void PictureFileTest::hugeHeaderRefusedBeforeDecoding()
{
    // 30000 x 30000 would take 3.4 GiB as pixels: the header alone must be enough to refuse it.
    QTemporaryDir dir;
    const QString path = writeFile(dir, hugeJpeg());
    const long before = peakMiB();
    const PictureFile picture = load(path);
    QCOMPARE(picture.problem, QStringLiteral("l'immagine è troppo grande (30000 x 30000 pixel)"));
    QVERIFY(picture.image.isNull());
    QVERIFY2(peakMiB() - before < 64, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(peakMiB() - before)));
}

void PictureFileTest::badFiles_data()
{
    QTest::addColumn<QString>("kind");          // how the file is made
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QByteArray sample = sampleJpeg();
    QTest::newRow("missing") << "none" << QByteArray() << "il file non esiste";
    QTest::newRow("only a lower-case name") << "lowercase" << sample << "il file non esiste";
    QTest::newRow("a folder of that name") << "folder" << QByteArray() << "è una cartella, non un file";
    QTest::newRow("a named pipe") << "fifo" << QByteArray() << "non è un file normale";
    QTest::newRow("empty") << "file" << QByteArray() << "il file è vuoto";
    QTest::newRow("text") << "file" << QByteArray("hello, this is not a picture\n") << "il file non contiene un'immagine riconoscibile";
    QTest::newRow("cut in half") << "file" << sample.left(sample.size() / 2)
                                 << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("headers only") << "file" << sample.left(600)
                                  << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("JPEG signature only") << "file" << sample.left(3)
                                         << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("30000 x 30000") << "file" << hugeJpeg() << "l'immagine è troppo grande (30000 x 30000 pixel)";
}

void PictureFileTest::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMM1.JPG"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("IMM1.JPG")));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind != QLatin1String("none")) {
        QFile file(kind == QLatin1String("lowercase") ? dir.filePath(QStringLiteral("imm1.jpg")) : path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    const PictureFile picture = load(path);
    QCOMPARE(picture.problem, problem);
    QVERIFY(picture.image.isNull());
}

void PictureFileTest::damagedPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QString incomplete = QStringLiteral("l'immagine è incompleta: il file è troncato o danneggiato");
    const QString damaged = QStringLiteral("il file è danneggiato");

    const QByteArray a = sampleJpeg();
    const QList<qsizetype> scans = scanOffsets(a);
    QVERIFY(scans.size() > 2);   // the samples are progressive
    const QByteArray baseline = encoded(testCard(QSize(340, 340)), "JPEG");
    const QList<qsizetype> baselineScan = scanOffsets(baseline);
    QCOMPARE(baselineScan.size(), 1);

    QTest::newRow("headers, then the end of image") << a.left(scans[0]) + kEndOfImage << incomplete;
    QTest::newRow("progressive, cut after a whole scan, end appended") << a.left(scans[3]) + kEndOfImage << incomplete;
    // Data that stops mid-scan and meets a marker is corrupt data to the decoder.
    QTest::newRow("a scan header with no data") << a.left(scans[0] + 14) + kEndOfImage << damaged;
    QTest::newRow("frame raised to 4096 x 4096") << withFrameSize(a, 4096, 4096) << damaged;
    QTest::newRow("baseline frame raised to 4096 x 4096") << withFrameSize(baseline, 4096, 4096) << damaged;
    QTest::newRow("progressive, cut in a scan, end appended") << a.left(scans[3] + 200) + kEndOfImage << damaged;
    QTest::newRow("baseline, cut in its scan, end appended") << baseline.left(baseline.size() * 2 / 3) + kEndOfImage << damaged;

    // Past its 14-byte header, the first scan's data; this bit turns a Huffman code into no code at all.
    QByteArray flipped = a;
    flipped[scans[0] + 14 + 106] = char(flipped[scans[0] + 14 + 106] ^ 0x80);
    QTest::newRow("flipped bit in the scan data") << flipped << damaged;

    const QImage card = testCard(QSize(120, 90));
    const QByteArray png = encoded(card, "PNG");
    const QByteArray bmp = encoded(card, "BMP");
    const QByteArray gifData = gif(card);
    QTest::newRow("cut PNG") << png.left(png.size() * 2 / 3) << incomplete;
    QTest::newRow("PNG without its end") << png.left(png.size() - 12) << incomplete;
    QTest::newRow("cut BMP") << bmp.left(bmp.size() * 2 / 3) << incomplete;
    QTest::newRow("BMP short of its last byte") << bmp.left(bmp.size() - 1) << incomplete;
    QTest::newRow("cut GIF") << gifData.left(gifData.size() * 2 / 3) << incomplete;
    QTest::newRow("GIF without its trailer") << gifData.left(gifData.size() - 1) << incomplete;
    QByteArray pngCrc = png;
    pngCrc[40] = char(pngCrc[40] ^ 0x10);
    QTest::newRow("PNG with a bad checksum") << pngCrc << damaged;
}

void PictureFileTest::damagedPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const PictureFile picture = load(writeFile(dir, content));
    QCOMPARE(picture.problem, problem);
    QVERIFY(picture.image.isNull());
}

void PictureFileTest::damagedCorpus()
{
    // Damaged variants of both samples and of a baseline picture: cuts, flipped bits, tampered sizes
    // and markers. None may crash or hang; any the game accepts must decode with no report from
    // libjpeg when every row is read, and show what that decode shows.
    // TREVALO_SEED replays a run.
    const quint32 seed = qEnvironmentVariableIsSet("TREVALO_SEED") ? quint32(qEnvironmentVariableIntValue("TREVALO_SEED"))
                                                                   : QRandomGenerator::global()->generate();
    qInfo("Random seed = %u", seed);
    std::mt19937 random(seed);
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };

    QList<QByteArray> variants;
    for (const QByteArray &original : {sampleJpeg(), sampleJpegB(), encoded(testCard(QSize(340, 340)), "JPEG")}) {
        const QList<JpegSegment> segments = jpegSegments(original);
        for (int i = 0; i < 40; ++i) {
            const QByteArray cut = original.left(2 + below(original.size() - 2));
            variants << cut << cut + kEndOfImage;
        }
        for (int i = 0; i < 80; ++i) {
            QByteArray v = original;
            for (int flips = 1 + int(below(4)); flips > 0; --flips) {
                const qsizetype at = 2 + below(v.size() - 2);
                v[at] = char(v[at] ^ (1 << below(8)));
            }
            variants << v;
        }
        for (int i = 0; i < 20; ++i)
            variants << withFrameSize(original, int(1 + below(2000)), int(1 + below(2000)));
        for (int i = 0; i < 20; ++i) {
            const JpegSegment &s = segments[below(segments.size())];
            QByteArray v = original;
            if (i % 2)
                v[s.offset + 1] = char(0xC0 + below(0x3F));           // another marker
            else
                v.remove(s.offset, 2 + s.length);                     // a segment left out
            variants << v;
        }
    }

    int accepted = 0;
    QTemporaryDir dir;
    for (qsizetype i = 0; i < variants.size(); ++i) {
        const QString path = writeFile(dir, variants[i]);
        const PictureFile picture = load(path);
        if (!picture.problem.isEmpty()) {
            QVERIFY(picture.image.isNull());
            continue;
        }
        ++accepted;
        const FullDecode witness = decodeEveryRow(variants[i]);
        QVERIFY2(witness.clean, qPrintable(QStringLiteral("variant %1 accepted, but libjpeg reports damage").arg(i)));
        QCOMPARE(picture.image.convertToFormat(QImage::Format_RGB32), witness.corner);
    }
    qInfo("%lld damaged variants: %d accepted with a clean decode, %lld refused", qlonglong(variants.size()), accepted,
          qlonglong(variants.size() - accepted));
}

void PictureFileTest::folderNameNotUtf8()
{
    // "più" as an old 8-bit disk spells it: 0xF9 is no UTF-8.
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/pi\xF9";
    QCOMPARE(mkdir(folder.constData(), 0700), 0);
    const QByteArray path = folder + "/IMM1.JPG";
    std::FILE *file = std::fopen(path.constData(), "wb");
    QVERIFY(file);
    const QByteArray sample = sampleJpeg();
    QCOMPARE(std::fwrite(sample.constData(), 1, std::size_t(sample.size()), file), std::size_t(sample.size()));
    std::fclose(file);

    const PictureFile picture = loadPictureFile(path, kShown);
    QCOMPARE(picture.problem, QString());
    QCOMPARE(picture.size, QSize(340, 340));
    const PictureFile missing = loadPictureFile(folder + "/IMMB1.JPG", kShown);
    QCOMPARE(missing.problem, QStringLiteral("il file non esiste"));
}

void PictureFileTest::errorText()
{
    QCOMPARE(pictureErrorText(QStringLiteral("/giochi/trevalo/IMMB1.JPG"), QStringLiteral("il file non esiste")),
             QStringLiteral("Impossibile caricare l'immagine \"/giochi/trevalo/IMMB1.JPG\": il file non esiste."));
}

QTEST_MAIN(PictureFileTest)
#include "tst_picturefile.moc"
