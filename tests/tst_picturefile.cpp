// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a board's picture file: good pictures load, and every bad file says what is wrong with it;
// a player's own picture comes out as its centred square, upright, averaged down to the board.
#include "cornersink.h"
#include "encodedpictures.h"
#include "grid.h"
#include "hdrlight.h"
#include "heifdecoder.h"
#include "heifgrid.h"
#include "heiftiles.h"
#include "heifwriter.h"
#include "hostilepictures.h"
#include "imagecompare.h"
#include "jpegdecoder.h"
#include "mutants.h"
#include "phonepictures.h"
#include "picturefile.h"
#include "pictureformats.h"
#include "samplefiles.h"
#include "squarescaler.h"
#include "upright.h"
#include "words.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

namespace {

// The most of a board's picture that is kept. A larger picture gives its top left 325 x 325
// pixels, a smaller one comes out whole: 340 x 339 gives 325 x 325, and 90 x 70 stays 90 x 70. The
// tests reach it through boundedTo.
const QSize kShown(325, 325);

// Puts the bytes in the test's own folder and hands back the path, or an empty path when the file
// can't be opened or takes fewer bytes than given. The default name says .JPG whatever the content
// is, so a loader that went by the extension would fail the PNG and GIF rows. A second call with
// the same name overwrites the first file, which the corpus tests rely on.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content, const QString &name = QStringLiteral("IMM1.JPG"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    // The QFile closes as it leaves scope here, which writes out its buffer, so a caller that
    // opens the path next finds the whole content.
    return path;
}

// Reads as a board's picture. The loaders take the path as raw bytes, hence encodeName;
// folderNameNotUtf8 calls the loader directly because its path has no faithful QString.
PictureFile load(const QString &path) { return loadPictureFile(QFile::encodeName(path), kShown); }

// What libjpeg says of a whole, ordinary decode of every row: the test's own witness.
struct FullDecode
{
    bool clean = false; // no error and no warning
    // The top left of the full decode, at most kShown, in RGB32. Null when libjpeg gave up or the
    // picture was over the size bound.
    QImage corner;
};

// Decodes with plain libjpeg, sharing no code with the loader, so that damagedCorpus can hold an
// accepted picture against it. A fatal error comes back as a default FullDecode, clean false and
// corner null; a warning lets the decode run on but leaves clean false.
FullDecode decodeEveryRow(const QByteArray &data)
{
    struct Errors
    {
        // Must stay the first member: libjpeg hands the error handler a pointer to this manager,
        // and the cast back to Errors works because both share one address.
        jpeg_error_mgr manager;
        std::jmp_buf escape;
    };
    FullDecode result;
    // Zeroed before setjmp, because the error path calls jpeg_destroy_decompress even when
    // creation itself failed, and destroying looks at the memory manager pointer in here.
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = jpeg_std_error(&errors.manager);
    // libjpeg's own error_exit ends the process, and a replacement must not return to the decoder.
    // The jump lands in the setjmp below, which has to be armed before the first libjpeg call that
    // can fail.
    errors.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Errors *>(c->err)->escape, 1); };
    // Keeps damaged variants from filling the test log. Warnings are still counted in
    // num_warnings, since the default emit_message counts them apart from printing.
    errors.manager.output_message = [](j_common_ptr) {};
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    // Reads straight from the caller's bytes without copying them, so data has to outlive the
    // decode.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // A tampered header can claim far more than its data holds. At four bytes a pixel, this bound
    // keeps the image below 200 MB. Returning here leaves clean false, so a variant the game
    // accepted above 50 million pixels would fail the corpus test rather than be passed over.
    if (std::int64_t(cinfo.image_width) * cinfo.image_height > 50'000'000) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    // Has to come after jpeg_read_header, which sets the default colour space, and before
    // jpeg_start_decompress, which acts on it. Blue, green, red and a filler byte is how RGB32
    // lies in memory on a little-endian machine, so libjpeg can write into the QImage's rows
    // directly.
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    // output_width and output_height are settled by jpeg_start_decompress, so the image can't be
    // made earlier.
    QImage all(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    // jpeg_read_scanlines moves output_scanline on by the rows it delivered, so the loop needs no
    // counter and the next row pointer follows from it.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = all.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Finishing reads on to the end of image marker, and can raise warnings of its own. The count
    // is therefore taken after it, not after the last row.
    jpeg_finish_decompress(&cinfo);
    result.clean = errors.manager.num_warnings == 0;
    result.corner = all.copy(QRect(QPoint(), all.size().boundedTo(kShown)));
    jpeg_destroy_decompress(&cinfo);
    return result;
}

// Why the file was refused, as the game words it; empty when it was not.
QString reason(const PictureFile &file) { return Shown::pictureProblem(file.problem); }

// A new seed each run, printed; TREVALO_SEED replays a run.
quint32 corpusSeed()
{
    // Chosen and printed before the caller makes its first variant, so the line is in the log even
    // if a variant then brings the process down.
    const quint32 seed = qEnvironmentVariableIsSet("TREVALO_SEED")
            ? quint32(qEnvironmentVariableIntValue("TREVALO_SEED"))
            : QRandomGenerator::global()->generate();
    qInfo("Random seed = %u", seed);
    return seed;
}

// The highest resident memory of the process so far; Linux gives it in KiB. It never falls, so the
// difference of two calls is the growth past the earlier peak, not the memory held at that moment.
// The tests take the first reading after their input file is written, to leave its making out.
long peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The square of a player's picture for the classic board, which refuses the same pictures as ever.
PictureFile loadSquare(const QString &path, int side)
{
    return loadSquarePicture(QFile::encodeName(path), side, Grid::classic().leastPictureSide());
}

// A picture with detail at every scale, as a photo of leaves or gravel has: smooth gradients under
// blobs of a few pixels to a few hundred, their edges soft.
QImage detailedPhoto(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // A fixed seed gives the same blobs on each run, so the mean difference measured against this
    // photo can be compared between runs.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), 128);
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 8000; ++i) {
        // The exponent is uniform, so sizes spread evenly over their orders of magnitude: 0 gives
        // a radius of 2 pixels, 0.5 gives 20 and 1 gives 200. As many blobs fall between 2 and 20
        // as between 20 and 200; a uniform radius would make nearly all of them large and leave
        // little fine detail.
        const double radius = 2.0 * std::pow(100.0, std::uniform_real_distribution<double>(0, 1)(random));
        const QPointF centre(std::uniform_real_distribution<double>(0, size.width())(random),
                             std::uniform_real_distribution<double>(0, size.height())(random));
        // The alpha of 160 lets about a third of what lies below show through, so overlapping
        // blobs add edges instead of hiding the earlier ones.
        painter.setBrush(QColor(channel(random), channel(random), channel(random), 160));
        painter.drawEllipse(centre, radius, radius);
    }
    return picture;
}

// The 25 cells of the square a player's picture is cut into, each its own colour.
QRgb cellColour(int column, int row) { return qRgb(30 + column * 50, 30 + row * 50, 230 - (column + row) * 22); }

// A picture whose centred square holds the 25 cells; the rest of it, outside the square, grey.
QImage cellPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // The grey must be told from each cell. The nearest is the middle one, (130, 130, 142), which
    // is 14 away in blue, just past the widest tolerance of 12 these cells are compared with.
    picture.fill(qRgb(128, 128, 128));
    // For 900 x 600 the side is 600, the corner (150, 0) and a cell 120 pixels; for 600 x 900 the
    // corner is (0, 150). A side divisible by 5 tiles without gaps, and the sizes whose cells are
    // looked at all have one.
    const int side = qMin(size.width(), size.height());
    const QPoint corner((size.width() - side) / 2, (size.height() - side) / 2);
    QPainter painter(&picture);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            painter.fillRect(QRect(corner + QPoint(column * side / 5, row * side / 5), QSize(side / 5, side / 5)),
                             QColor(cellColour(column, row)));
    return picture;
}

// Each channel is compared by itself and a difference equal to the tolerance still passes. Alpha
// is ignored.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
            && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString rgb(QRgb p) { return QStringLiteral("(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p)); }

// A JPEG with an Exif block that records orientation, as a camera writes it: a big-endian TIFF
// header and a first directory with the one entry.
QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The last four bytes are the first directory's offset, 8, counted from the "MM" and not from
    // the start of the block, so the directory follows the header at once.
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08", 14);
    exif += QByteArray("\0\x01", 2);                                    // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);                  // Orientation, a SHORT, one of them
    exif += QByteArray("\0", 1) + char(orientation) + QByteArray(2, 0); // its value, padded to four bytes
    exif += QByteArray(4, 0);                                           // no next directory
    // A segment's length counts its own two bytes. The block is 14 + 2 + 8 + 4 + 4 = 32 bytes, so
    // 34 is written, as 0x00 0x22.
    const int length = int(exif.size()) + 2;
    // The segment goes right after the two-byte start of image marker, before whatever was there.
    // Called twice, the outer call's block therefore comes first in the file.
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xff) + exif + jpeg.mid(2);
}

// A player's square or a board's corner that counts what the decoder asks of it.
class CountingSink : public RowSink
{
public:
    explicit CountingSink(bool square)
        : m_square(325, Grid::classic().leastPictureSide())
        , m_corner(QSize(325, 325))
    {
        m_sink = square ? static_cast<RowSink *>(&m_square) : &m_corner;
    }
    int leastShortSide() const override { return m_sink->leastShortSide(); }
    bool wantsOrientation() const override { return m_sink->wantsOrientation(); }
    int smallestSide() const override { return m_sink->smallestSide(); }
    bool start(const PictureShape &shape) override
    {
        ++starts;
        return m_sink->start(shape);
    }
    ColumnSpan columns() const override { return m_sink->columns(); }
    bool wantsRow(int y) const override { return m_sink->wantsRow(y); }
    void addRow(const PixelRow &row) override
    {
        ++rows;
        m_sink->addRow(row);
    }

    // Calls of start, and below it rows delivered. Both must still be 0 after a refusal that the
    // header alone justified.
    int starts = 0;
    int rows = 0;

private:
    SquareScaler m_square;
    CornerSink m_corner;
    RowSink *m_sink;
};

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT

private slots:
    void heifKnownByItsBrands_data();
    void heifKnownByItsBrands();
    void heifOfAnyReadableMajorBrandPlays_data();
    void heifOfAnyReadableMajorBrandPlays();
    void heifBoxesBeyondTheirCount_data();
    void heifBoxesBeyondTheirCount();
    void heifItemsAsTheyPlay_data();
    void heifItemsAsTheyPlay();
    void thumbnailAsPrimaryGivesWay();
    void sparseFilesReadNoFurtherThanNeeded_data();
    void sparseFilesReadNoFurtherThanNeeded();
    void goodPictures_data();
    void goodPictures();
    void cameraPhoto();
    void hugeHeaderRefusedBeforeDecoding();
    void shapesRefusedBeforeDecoding_data();
    void shapesRefusedBeforeDecoding();
    void badFiles_data();
    void badFiles();
    void damagedPhonePictures_data();
    void damagedPhonePictures();
    void phonePictureSquare_data();
    void phonePictureSquare();
    void damagedPictures_data();
    void damagedPictures();
    void worstFiles_data();
    void worstFiles();
    void unsupportedFormats_data();
    void unsupportedFormats();
    void largePngStreamed();
    void ownPictureSquare_data();
    void ownPictureSquare();
    void ownPictureUpright_data();
    void ownPictureUpright();
    void ownPictureAsAFullDecode_data();
    void ownPictureAsAFullDecode();
    void ownPictureInEverySampling_data();
    void ownPictureInEverySampling();
    void ownJpegAsSharpAsItsFullDecode_data();
    void ownJpegAsSharpAsItsFullDecode();
    void stoppedRead_data();
    void stoppedRead();
    void heifTilesAsLibheifDecodesThem_data();
    void heifTilesAsLibheifDecodesThem();
    void damagedHevcDecodesTheSameEveryTime();
    void wideSamplesToEightBits_data();
    void wideSamplesToEightBits();
    void hdrLooksLikeItsSdr_data();
    void hdrLooksLikeItsSdr();
    void ownPictureTooSmall_data();
    void ownPictureTooSmall();
    void damagedCorpus();
    void damagedPngAndGifCorpus();
    void folderNameNotUtf8();
    void systemErrors_data();
    void systemErrors();
    void errorText();
};

void PictureFileTest::goodPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("expected"); // null: compare with Qt's own reading of the file
    const QImage card = testCard(QSize(90, 70));
    QTest::newRow("picture A sample") << sampleJpeg() << QSize(340, 340) << QImage();
    // One row short of a square, so a loader that mixed up width and height would be caught by the
    // size column.
    QTest::newRow("picture B sample") << sampleJpegB() << QSize(340, 339) << QImage();
    // A JPEG may have bytes after its end and still load. The PNG and WebP rows among the damaged
    // pictures hold those two formats to the opposite rule.
    QTest::newRow("bytes after the end of image") << sampleJpeg() + QByteArray(100, 'x') << QSize(340, 340) << QImage();
    QTest::newRow("baseline JPEG") << encoded(testCard(QSize(400, 300)), "JPEG") << QSize(400, 300) << QImage();
    // Smaller than 325 both ways, so the corner is the whole picture, and with one channel instead
    // of three.
    QTest::newRow("grey JPEG") << encoded(testCard(QSize(64, 48)).convertToFormat(QImage::Format_Grayscale8), "JPEG")
                               << QSize(64, 48) << QImage();
    QTest::newRow("a PNG under a .JPG name") << encoded(card, "PNG") << QSize(90, 70) << card;
    QTest::newRow("an interlaced PNG") << interlacedPng(card) << QSize(90, 70) << card;
    // The card's own brightness becomes its transparency, so alpha varies over the picture. The
    // test compares after a conversion to RGB32, which leaves alpha out and sets the colours of
    // the file against Qt's.
    QImage seeThrough = card.convertToFormat(QImage::Format_ARGB32);
    seeThrough.setAlphaChannel(card.convertToFormat(QImage::Format_Grayscale8));
    QTest::newRow("a PNG with transparency") << encoded(seeThrough, "PNG") << QSize(90, 70) << QImage();
    QTest::newRow("a PNG on a palette") << encoded(card.convertToFormat(QImage::Format_Indexed8), "PNG")
                                        << QSize(90, 70) << QImage();
    // A GIF frame has at most 256 colours, so the card itself can't be expected back. It is put on
    // a palette without dithering, which would scatter pixels that the comparison takes for
    // errors.
    const QImage onPalette = card.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QTest::newRow("a GIF under a .JPG name") << gif(card) << QSize(90, 70) << onPalette;
    QTest::newRow("an interlaced GIF") << gif(card, true) << QSize(90, 70) << onPalette;
}

void PictureFileTest::goodPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QFETCH(QImage, expected);
    // Qt returns no bytes when it can't write a format. Without this check, such a row would fail
    // later as an empty file and point at the loader.
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const QString path = writeFile(dir, content);
    if (expected.isNull())
        expected = QImage(path); // Qt's own reading: the game must show a file as Qt would

    const PictureFile picture = load(path);
    QCOMPARE(reason(picture), QString());
    QCOMPARE(picture.size, size);
    // boundedTo takes the smaller of each side: 400 x 300 against 325 x 325 gives 325 x 300.
    const QSize corner = size.boundedTo(kShown);
    QCOMPARE(picture.image.size(), corner);
    // QImage's comparison needs equal formats, and the loader's need not be the one Qt picks for a
    // file, so both sides are converted first.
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
    QCOMPARE(reason(picture), QString());
    QCOMPARE(picture.size, QSize(5472, 3648));
    // Compared without a conversion, so here the pixels and the image format both have to match
    // Qt's reading.
    QCOMPARE(picture.image, QImage(path).copy(0, 0, 325, 325));
}

void PictureFileTest::hugeHeaderRefusedBeforeDecoding()
{
    // 30000 x 30000 would take 3.4 GiB as pixels: the header alone must be enough to refuse it.
    QTemporaryDir dir;
    const QString path = writeFile(dir, hugeJpeg());
    // Read after the file is written, so the growth checked at the end is that of the two refused
    // reads.
    const long before = peakMiB();
    const PictureFile picture = load(path);
    QCOMPARE(reason(picture), QStringLiteral("l'immagine è troppo grande (30000 x 30000 pixel)"));
    QVERIFY(picture.image.isNull());
    // The player's way of reading shares the size bound, so the words must be the same as for a
    // board.
    QCOMPARE(reason(loadSquare(path, 325)), reason(picture));
    QVERIFY2(peakMiB() - before < 64, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(peakMiB() - before)));
}

void PictureFileTest::shapesRefusedBeforeDecoding_data()
{
    // Each file is a header and little else: a decoder that set anything aside for the picture, or
    // began its rows, would find it cut short.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("square"); // read as a player's picture, or as a board's
    QTest::addColumn<DecodeProblem>("problem");
    QTest::addColumn<DecodeDetail>("detail");
    QTest::addColumn<qint64>("number");
    const auto row = [](const char *name, const QByteArray &content, bool square, DecodeProblem problem,
                        DecodeDetail detail = DecodeDetail::None,
                        qint64 number = 0) { QTest::newRow(name) << content << square << problem << detail << number; };
    const QByteArray wide = pngClaiming(100'000'000, 1);
    row("PNG 100,000,000 x 1, a board's", wide, false, DecodeProblem::TooLarge, DecodeDetail::SideTooLong, 100'000'000);
    row("PNG 100,000,000 x 1, a player's", wide, true, DecodeProblem::TooLarge, DecodeDetail::SideTooLong, 100'000'000);
    row("PNG 1,048,577 x 30", pngClaiming(1'048'577, 30), false, DecodeProblem::TooLarge, DecodeDetail::SideTooLong,
        1'048'577);
    row("PNG 1 x 100,000,000, a board's", pngClaiming(1, 100'000'000), false, DecodeProblem::TooLarge,
        DecodeDetail::SideTooLong, 100'000'000);
    row("PNG 30 x 1,048,577", pngClaiming(30, 1'048'577), false, DecodeProblem::TooLarge, DecodeDetail::SideTooLong,
        1'048'577);
    // A player's picture too small for the classic grid: the number is the side it needed.
    row("PNG 24 x 5000, a player's", pngClaiming(24, 5000), true, DecodeProblem::TooSmall, DecodeDetail::None, 25);
    row("PNG 20,000 x 20,000", pngClaiming(20000, 20000), false, DecodeProblem::TooLarge);
    const QByteArray cmyk = cmykJpegClaiming({10000, 10000});
    row("progressive CMYK JPEG 10000 x 10000", cmyk.left(cmyk.indexOf("\xFF\xDA") + 40), false, DecodeProblem::TooLarge,
        DecodeDetail::DecoderMemory, 763);
    const QByteArray strip = sampledJpeg(testCard(QSize(400, 24)), 2, 2);
    row("JPEG 400 x 24, a player's", strip.left(strip.indexOf("\xFF\xDA") + 20), true, DecodeProblem::TooSmall,
        DecodeDetail::None, 25);
    const QByteArray dot = gifOfScreen({20, 30000});
    row("GIF 20 x 30,000, a player's", dot.chopped(4), true, DecodeProblem::TooSmall, DecodeDetail::None, 25);
}

void PictureFileTest::shapesRefusedBeforeDecoding()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, square);
    QFETCH(DecodeProblem, problem);
    QFETCH(DecodeDetail, detail);
    QFETCH(qint64, number);
    QTemporaryDir dir;
    // The QFile has to stay open to the end of the test, as the decoder reads through its
    // descriptor. If the content couldn't be written, the name is empty and opening fails on the
    // next line.
    QFile file(writeFile(dir, content));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CountingSink sink(square);
    const PictureFormat *format = formatOf(content);
    QVERIFY(format);
    // Called below the loader, since a PictureFile doesn't tell how far the decoder went. The
    // counting sink does.
    const DecodedPicture decoded = format->decode(file.handle(), sink);
    QCOMPARE(decoded.problem, problem);
    QCOMPARE(decoded.detail, detail);
    QCOMPARE(decoded.number, number);
    // The same problem reported after start or after some rows would pass the checks above. These
    // two hold the decoder to refusing on the header.
    QCOMPARE(sink.starts, 0);
    QCOMPARE(sink.rows, 0);
}

void PictureFileTest::badFiles_data()
{
    // One of "none", "lowercase", "folder", "fifo", "loop" or "file". The test acts on the first
    // five by name and takes anything else as a plain file; content is used for "lowercase" and
    // "file".
    QTest::addColumn<QString>("kind"); // how the file is made
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QByteArray sample = sampleJpeg();
    QTest::newRow("missing") << "none" << QByteArray() << "il file non esiste";
    // The picture lies there as imm1.jpg while IMM1.JPG is asked for. The loader must not go
    // looking for another spelling.
    QTest::newRow("only a lower-case name") << "lowercase" << sample << "il file non esiste";
    QTest::newRow("a folder of that name") << "folder" << QByteArray() << "è una cartella, non un file";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The loader
    // has to see what it is without waiting on it.
    QTest::newRow("a named pipe") << "fifo" << QByteArray() << "non è un file normale";
    QTest::newRow("empty") << "file" << QByteArray() << "il file è vuoto";
    QTest::newRow("text") << "file" << QByteArray("hello, this is not a picture\n")
                          << "il file non contiene un'immagine riconoscibile";
    QTest::newRow("cut in half") << "file" << sample.left(sample.size() / 2)
                                 << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("headers only") << "file" << sample.left(600)
                                  << "l'immagine è incompleta: il file è troncato o danneggiato";
    // Three bytes are enough to know a JPEG by, so the file counts as a truncated picture and not
    // as unrecognisable content.
    QTest::newRow("JPEG signature only") << "file" << sample.left(3)
                                         << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("30000 x 30000") << "file" << hugeJpeg() << "l'immagine è troppo grande (30000 x 30000 pixel)";
    // libjpeg takes sides up to 65500 and calls more an error of its own. The player must still
    // read the size and the same words as for 30000 x 30000.
    QTest::newRow("65535 x 65535, past the decoder's sides")
            << "file" << withFrameSize(sample, 65535, 65535) << "l'immagine è troppo grande (65535 x 65535 pixel)";
    QTest::newRow("a link in a loop")
            << "loop" << QByteArray()
            << "il file non si può leggere (troppi collegamenti simbolici, forse in un giro chiuso)";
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
    } else if (kind == QLatin1String("loop")) {
        // The link's target is relative and names the link itself, so following it never ends and
        // the system gives up with ELOOP.
        QCOMPARE(symlink("IMM1.JPG", QFile::encodeName(path).constData()), 0);
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind != QLatin1String("none")) {
        // Nothing is made for "none", which skips this branch. For "lowercase" the content goes
        // under the other name and the path that is loaded stays empty.
        QFile file(kind == QLatin1String("lowercase") ? dir.filePath(QStringLiteral("imm1.jpg")) : path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    const PictureFile picture = load(path);
    QCOMPARE(reason(picture), problem);
    QVERIFY(picture.image.isNull());
}

void PictureFileTest::damagedPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QString incomplete = QStringLiteral("l'immagine è incompleta: il file è troncato o danneggiato");
    const QString damaged = QStringLiteral("il file è danneggiato");

    const QByteArray a = sampleJpeg();
    // Where each scan's header starts. Cutting at scans[n] leaves n whole scans, cutting some
    // bytes later leaves a piece of the next one; that is the line between the incomplete rows and
    // the damaged rows below.
    const QList<qsizetype> scans = scanOffsets(a);
    QVERIFY(scans.size() > 2); // the samples are progressive
    const QByteArray baseline = encoded(testCard(QSize(340, 340)), "JPEG");
    const QList<qsizetype> baselineScan = scanOffsets(baseline);
    // A baseline picture written here has its whole data in one scan, so the cut at two thirds
    // below falls inside that scan.
    QCOMPARE(baselineScan.size(), 1);

    QTest::newRow("headers, then the end of image") << a.left(scans[0]) + kEndOfImage << incomplete;
    // Three whole scans and a proper ending. libjpeg shows such a file as a coarser picture and
    // finds nothing wrong, so the loader has to notice for itself that later scans are absent.
    QTest::newRow("progressive, cut after a whole scan, end appended") << a.left(scans[3]) + kEndOfImage << incomplete;
    // Data that stops mid-scan and meets a marker is corrupt data to the decoder.
    QTest::newRow("a scan header with no data") << a.left(scans[0] + 14) + kEndOfImage << damaged;
    // 4096 x 4096 is under 17 million pixels, so the size is allowed. The data for 340 x 340 then
    // runs out long before the claimed frame is full.
    QTest::newRow("frame raised to 4096 x 4096") << withFrameSize(a, 4096, 4096) << damaged;
    QTest::newRow("baseline frame raised to 4096 x 4096") << withFrameSize(baseline, 4096, 4096) << damaged;
    QTest::newRow("progressive, cut in a scan, end appended") << a.left(scans[3] + 200) + kEndOfImage << damaged;
    QTest::newRow("baseline, cut in its scan, end appended")
            << baseline.left(baseline.size() * 2 / 3) + kEndOfImage << damaged;

    // Past its 14-byte header, the first scan's data; this bit turns a Huffman code into no code at all.
    QByteArray flipped = a;
    flipped[scans[0] + 14 + 106] = char(flipped[scans[0] + 14 + 106] ^ 0x80);
    QTest::newRow("flipped bit in the scan data") << flipped << damaged;

    const QImage card = testCard(QSize(120, 90));
    const QByteArray png = encoded(card, "PNG");
    const QByteArray gifData = gif(card);
    QTest::newRow("cut PNG") << png.left(png.size() * 2 / 3) << incomplete;
    // A PNG's end chunk is 12 bytes: four of length, which is 0, four of type and four of
    // checksum. Taking off 12 removes it whole; the row that takes off 4 leaves it without its
    // checksum.
    QTest::newRow("PNG without its end") << png.left(png.size() - 12) << incomplete;
    QTest::newRow("cut GIF") << gifData.left(gifData.size() * 2 / 3) << incomplete;
    QTest::newRow("GIF without its trailer") << gifData.left(gifData.size() - 1) << incomplete;
    QByteArray pngCrc = png;
    // After the 8-byte signature and the 25-byte header chunk, byte 33 starts the second chunk.
    // Byte 40 is the last letter of that chunk's type, which the checksum covers.
    pngCrc[40] = char(pngCrc[40] ^ 0x10);
    QTest::newRow("PNG with a bad checksum") << pngCrc << damaged;
    QTest::newRow("PNG with its end chunk cut") << png.left(png.size() - 4) << incomplete;
    // A PNG must end with its end chunk. Even four zero bytes after it, which could pass for the
    // start of another chunk, make it damaged.
    QTest::newRow("PNG with data after its end chunk") << png + QByteArray("\0\0\0\0", 4) << damaged;
    // Neither 0 nor 2^31 is a width a PNG may have, as its sides run from 1 to 2^31 - 1. So both
    // are damage; the second must not be reported as a picture that is too large.
    QTest::newRow("PNG whose header claims a width of 0") << pngClaimingWidth(0) << damaged;
    QTest::newRow("PNG whose header claims a width past 2^31") << pngClaimingWidth(0x80000000u) << damaged;

    // The test GIFs: a 6-byte signature, a 7-byte screen descriptor, a 768-byte palette, then the
    // frame's 10-byte descriptor, its LZW code size, and its data in sub-blocks.
    constexpr int screen = 6, frame = 6 + 7 + 768, data = frame + 10 + 1;
    // GIF keeps its 16-bit numbers low byte first: 89 becomes 0x59 0x00. The offsets used with it
    // are the screen's width at screen and height at screen + 2, and the frame's left at frame +
    // 1, width at frame + 5 and height at frame + 7.
    const auto word = [](QByteArray &bytes, int at, int value) {
        bytes[at] = char(value & 0xff);
        bytes[at + 1] = char(value >> 8);
    };
    // 0x2C opens a frame's descriptor. Finding it at byte 781 confirms the layout that every
    // offset below is counted from; if the test GIFs gained a block before the frame, this would
    // fail first.
    QCOMPARE(gifData.at(frame), '\x2C');
    QByteArray lzwFlipped = gifData;
    // data is the first sub-block's length byte, so data + 1 is its first byte of codes and this
    // flips a bit 60 bytes further on.
    lzwFlipped[data + 1 + 60] = char(lzwFlipped[data + 1 + 60] ^ 0x04);
    QTest::newRow("GIF with a bit flipped in its LZW data") << lzwFlipped << damaged;
    // The frame says 45 rows and the data still holds 90. Interlaced rows arrive in four passes,
    // so the surplus shows in the count of pixels and not as rows below the frame.
    QByteArray halved = gif(card, true);
    word(halved, frame + 7, card.height() / 2);
    QTest::newRow("interlaced GIF with its frame height halved") << halved << damaged;
    QByteArray surplus = gifData;
    // The last two bytes are the empty sub-block that closes the data and the trailer. Inserted
    // before them, a length of 3 and three bytes form a well-built sub-block that nothing should
    // need.
    surplus.insert(surplus.size() - 2, QByteArray("\x03\x2A\x2A\x2A", 4)); // a sub-block after the end code
    QTest::newRow("GIF with data after its end code") << surplus << damaged;
    QByteArray shortFrame = gifData;
    word(shortFrame, frame + 7, card.height() - 1);
    // The screen is lowered with the frame, to 89 rows, so that the two agree and the one thing
    // wrong is the row of pixels left over.
    word(shortFrame, screen + 2, card.height() - 1);
    QTest::newRow("GIF frame a row shorter than its data") << shortFrame << damaged;
    QByteArray noScreen = gifData;
    word(noScreen, screen, 0);
    word(noScreen, screen + 2, 0);
    QTest::newRow("GIF with a 0 x 0 screen") << noScreen << damaged;
    QByteArray outside = gifData;
    // The frame is 120 wide, as is the screen. Moved to column 40 it would end at 160.
    word(outside, frame + 1, 40);
    QTest::newRow("GIF frame reaching outside its screen") << outside << damaged;
    QByteArray hugeFrame = gifData;
    // A frame can't exceed its screen, which still says 120 x 90, so this is damage and not a
    // picture that is too large. The claimed size must not be believed far enough to set memory
    // aside for it.
    word(hugeFrame, frame + 5, 65535);
    word(hugeFrame, frame + 7, 65535);
    QTest::newRow("GIF frame claiming 65535 x 65535") << hugeFrame << damaged;
    QByteArray missingRows = gifData;
    // The reverse of the short frame: 91 rows are promised and 90 come. Too few pixels make the
    // picture incomplete, too many make it damaged.
    word(missingRows, frame + 7, card.height() + 1);
    word(missingRows, screen + 2, card.height() + 1);
    QTest::newRow("GIF frame a row taller than its data") << missingRows << incomplete;
    QTest::newRow("GIF whose pixels index past its palette") << literalGif(2, 3) << damaged;
    QTest::newRow("GIF with no palette at all") << literalGif(0, 0) << damaged;
    // The signature, the screen, a palette of 4 colours, then a comment that stops after 2 of its 5 bytes.
    QTest::newRow("GIF cut inside an extension")
            << literalGif(4, 0).left(6 + 7 + 3 * 4) + QByteArray("\x21\xFE\x05se", 5) << incomplete;
}

void PictureFileTest::damagedPhonePictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QString incomplete = QStringLiteral("l'immagine è incompleta: il file è troncato o danneggiato");
    const QString damaged = QStringLiteral("il file è danneggiato");
    const QImage card = testCard(QSize(120, 90));
    // Both kinds share the box structure and differ in the codec inside, so the same two injuries
    // must give the same two answers.
    for (const auto &[name, codec] : {std::pair{"HEIC", HeifCodec::Hevc}, {"AVIF", HeifCodec::Av1}}) {
        const QByteArray heif = heifPicture(card, codec);
        QVERIFY(!heif.isEmpty());
        QTest::addRow("%s cut in half", name) << heif.left(heif.size() / 2) << incomplete;
        // Its boxes: what libheif checks. (The coded picture inside is the codec's, which hides
        // damage as a video decoder does and says nothing of it.)
        QByteArray scrambled = heif;
        // The first 40 bytes stay as they were, so the file is still known for what it is and gets
        // as far as its decoder. From there to byte 119 each bit is inverted.
        for (qsizetype i = 40; i < 120; ++i)
            scrambled[i] = char(~scrambled[i]);
        QTest::addRow("%s, its boxes scrambled", name) << scrambled << damaged;
    }
    const QByteArray webp = webpPicture(card);
    QTest::newRow("WebP cut in half") << webp.left(webp.size() / 2) << incomplete;
    QTest::newRow("WebP with bytes after its end") << webp + QByteArray("tail") << damaged;
    QByteArray scrambled = webp;
    // Everything from byte 40 to the end is inverted. The container's opening bytes are left,
    // since without them the file would be refused as no known picture.
    for (qsizetype i = 40; i < webp.size(); ++i)
        scrambled[i] = char(~scrambled[i]);
    QTest::newRow("WebP, its coded picture scrambled") << scrambled << damaged;
    const QByteArray lossless = webpPicture(card, true);
    QTest::newRow("lossless WebP cut in half") << lossless.left(lossless.size() / 2) << incomplete;
    // Three frames, and the cut reaches the last one. A picture shows just the first, yet the file
    // is refused: the whole of it must hold together, not merely the part that is shown.
    const QByteArray animation = animatedWebp({card, card.mirrored(), card.mirrored(true, true)});
    QTest::newRow("animated WebP cut in its last frame") << animation.left(animation.size() - 20) << incomplete;
}

void PictureFileTest::damagedPhonePictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = writeFile(dir, content, QStringLiteral("foto"));
    // The two ways of reading take different parts of the picture, but must judge the same file
    // alike.
    for (const PictureFile &picture : {load(path), loadSquare(path, 325)}) {
        QCOMPARE(reason(picture), problem);
        QVERIFY(picture.image.isNull());
    }
}

void PictureFileTest::phonePictureSquare_data()
{
    // The 25 cells of a picture wider or taller than its square, each its own colour, as the tiles cut it.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("side");
    const QImage wide = cellPicture(QSize(900, 600)), tall = cellPicture(QSize(600, 900));
    // The square's side at a screen scale of 100 % and of 200 %. Both are multiples of 5, so each
    // tile gets whole pixels: 65 and 130.
    for (const int side : {325, 650}) {
        QTest::addRow("HEIC at %d", side) << heifPicture(wide, HeifCodec::Hevc) << side;
        QTest::addRow("AVIF at %d", side) << heifPicture(tall, HeifCodec::Av1) << side;
        QTest::addRow("WebP at %d", side) << webpPicture(wide) << side;
        QTest::addRow("lossless WebP at %d", side) << webpPicture(tall, true) << side;
    }
}

void PictureFileTest::phonePictureSquare()
{
    QFETCH(QByteArray, content);
    QFETCH(int, side);
    QTemporaryDir dir;
    const PictureFile square = loadSquare(writeFile(dir, content, QStringLiteral("foto")), side);
    QCOMPARE(reason(square), QString());
    QCOMPARE(square.image.size(), QSize(side, side));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            // The middle of a cell, in tenths of the side. At 325, column 0 gives 32 and column 4
            // gives 9 x 325 / 10 = 292, far from the edges where neighbouring colours blend.
            const QRgb shown = square.image.pixel((2 * column + 1) * side / 10, (2 * row + 1) * side / 10);
            // Neighbouring cells are 50 apart in red or green, so lossy coding may shift a colour
            // by 12 and still not pass one cell off as another.
            QVERIFY2(near(shown, cellColour(column, row), 12),
                     qPrintable(QStringLiteral("cell %1, %2 shows %3").arg(column).arg(row).arg(rgb(shown))));
        }
}

void PictureFileTest::damagedPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const PictureFile picture = load(writeFile(dir, content));
    QCOMPARE(reason(picture), problem);
    QVERIFY(picture.image.isNull());
}

// Files built to cost the decoders as much work as they can, or to slip damage past them: each is
// refused for its own reason before the work is done, and what real encoders write at the edge of
// each bound still loads. How long each takes is measured by bench_picturefile.
void PictureFileTest::worstFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QSize>("size"); // of a picture that loads
    const QString damaged = QStringLiteral("il file è danneggiato: ");
    const QString tooLarge = QStringLiteral("l'immagine è troppo grande: ");

    QTest::newRow("JPEG, its AC bands sent 494 times over")
            << repeatedRefinementJpeg(494) << damaged + "la scansione 4 manda di nuovo coefficienti già ricevuti"
            << QSize();
    QTest::newRow("JPEG, its first scan twice")
            << repeatedFirstScanJpeg() << damaged + "la scansione 2 raffina coefficienti fuori ordine" << QSize();
    QTest::newRow("JPEG of 101 scans") << jpegOfScans(101)
                                       << damaged
                    + "ha più di 100 scansioni, più di quante ne scriva qualunque programma"
                                       << QSize();
    QTest::newRow("JPEG of 100 scans") << jpegOfScans(100) << QString() << QSize(64, 64);
    // Progressive CMYK holds 8 bytes of coefficients a pixel until the last scan: past libjpeg's memory cap.
    QTest::newRow("CMYK JPEG claiming 10000 x 10000")
            << cmykJpegClaiming({10000, 10000}) << tooLarge + "per leggerla servirebbero 763 MiB di memoria, più di 256"
            << QSize();
    QTest::newRow("GIF, three frames of 100 megapixels in 110 KB")
            << lzwBombGif({10000, 10000}, 3)
            << tooLarge + "i fotogrammi dell'animazione hanno in tutto più di 200 milioni di pixel" << QSize();
    QTest::newRow("WebP, 26 one-pixel frames on a canvas of 2000 x 2000")
            << webpAnimationOfCanvas({2000, 2000}, 26)
            << tooLarge + "i fotogrammi dell'animazione hanno in tutto più di 100 milioni di pixel" << QSize();
    QTest::newRow("WebP, 25 one-pixel frames on a canvas of 2000 x 2000")
            << webpAnimationOfCanvas({2000, 2000}, 25) << QString() << QSize(325, 325);
    QTest::newRow("GIF of 5001 frames") << manyFramesGif(5001) << tooLarge + "l'animazione ha più di 5000 fotogrammi"
                                        << QSize();
    QTest::newRow("GIF of 5000 frames") << manyFramesGif(5000) << QString() << QSize(1, 1);
    QTest::newRow("GIF screen of 20000 x 20000")
            << gifOfScreen({20000, 20000}) << "l'immagine è troppo grande (20000 x 20000 pixel)" << QSize();
    QTest::newRow("GIF, three frames LZW-packed to the limit")
            << lzwBombGif({2000, 2000}, 3) << QString() << QSize(325, 325);
    QTest::newRow("PNG of 4 colours, pixels indexing 256")
            << shortPalettePng() << damaged + "un pixel usa un colore che la tavolozza non ha" << QSize();
    QTest::newRow("PNG of 1 x 1,048,576, the tallest the game takes") << tallPng(1 << 20) << QString() << QSize(1, 325);
}

void PictureFileTest::worstFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const PictureFile picture = load(writeFile(dir, content));
    QCOMPARE(reason(picture), problem);
    // A null image has a size of 0 x 0, whereas a default QSize is -1 x -1. The refused rows give
    // the latter in the table, so a null image is turned into it here.
    QCOMPARE(picture.image.isNull() ? QSize() : picture.image.size(), size);
}

void PictureFileTest::unsupportedFormats_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("format");
    const QImage card = testCard(QSize(120, 90));
    const QByteArray bmp = encoded(card, "BMP");
    QTest::newRow("BMP") << bmp << "BMP";
    QTest::newRow("top-down BMP") << topDownBmp(card) << "BMP";
    // The format is known from the first bytes, and an unreadable one is refused on those alone.
    // Damage further in must not change the answer to a truncated picture.
    QTest::newRow("cut BMP") << bmp.left(bmp.size() * 2 / 3) << "BMP";
    QTest::newRow("BMP short of its last byte") << bmp.left(bmp.size() - 1) << "BMP";
    QTest::newRow("XPM") << encoded(card, "XPM") << "XPM";
    QTest::newRow("PPM") << encoded(card, "PPM") << "PPM";
    QTest::newRow("ICO") << encoded(card.scaled(32, 32), "ICO") << "ICO";
    // Known by their first bytes, though Qt reads none of them.
    QTest::newRow("TIFF, Intel's order") << QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\0') << "TIFF";
    QTest::newRow("TIFF, Motorola's order") << QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray(64, '\0') << "TIFF";
    // A box of 0x18 = 24 bytes: size, "ftyp", major brand, version and two compatible brands. HEIF
    // files open the same way, so the brands have to tell them apart. The literal is split because
    // \x takes as many hex digits as follow, and the f of "ftyp" and the c of "crx" would be read
    // as such.
    QTest::newRow("Canon's CR3") << QByteArray("\0\0\0\x18"
                                               "ftypcrx \0\0\0\x01"
                                               "crx isom",
                                               24)
                                 << "raw di fotocamera (CR3)";
    QTest::newRow("Photoshop") << QByteArray("8BPS\0\x01", 6) + QByteArray(64, '\0') << "PSD";
    QTest::newRow("JPEG XL") << QByteArray("\xFF\x0A\xFA\x7F", 4) + QByteArray(64, '\0') << "JPEG XL";
    const QByteArray arithmetic = arithmeticJpeg(card);
    QTest::newRow("arithmetic-coded JPEG") << arithmetic << "JPEG a codifica aritmetica";
    const QList<qsizetype> scan = scanOffsets(arithmetic);
    QCOMPARE(scan.size(), 1);
    // Keeps a third of the scan and gives it a proper ending. Saying that the coding isn't
    // supported must win over saying that the data is damaged.
    QTest::newRow("arithmetic-coded JPEG cut in its scan, end appended")
            << arithmetic.left(scan[0] + (arithmetic.size() - scan[0]) / 3) + kEndOfImage
            << "JPEG a codifica aritmetica";
}

void PictureFileTest::unsupportedFormats()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, format);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const PictureFile picture = load(writeFile(dir, content));
    QCOMPARE(reason(picture),
             QStringLiteral("formato non supportato: %1; il gioco legge immagini JPEG, PNG, GIF, HEIC, AVIF e WebP")
                     .arg(format));
    QVERIFY(picture.image.isNull());
}

void PictureFileTest::largePngStreamed()
{
    // 100 megapixels, the most a picture may have: read row by row, only the corner kept.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMM1.JPG"));
    QVERIFY(writeLargePng(path, QSize(10000, 10000)));
    // The file is written before this reading. A whole picture of this size would take about 380
    // MiB at four bytes a pixel, six times the growth allowed below.
    const long before = peakMiB();
    const PictureFile picture = load(path);
    QCOMPARE(reason(picture), QString());
    QCOMPARE(picture.size, QSize(10000, 10000));
    QCOMPARE(picture.image.size(), kShown);
    // The four extremes of the corner and a point inside it. A row taken out of turn or a shifted
    // column shows at one of them.
    for (const QPoint p : {QPoint(0, 0), QPoint(324, 0), QPoint(0, 324), QPoint(200, 117), QPoint(324, 324)})
        QCOMPARE(picture.image.pixel(p), largePngPixel(p.x(), p.y()));
    QVERIFY2(peakMiB() - before < 64, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(peakMiB() - before)));

    // As a player's own picture: every row averaged into the square, and still only rows held.
    const PictureFile square = loadSquare(path, 650);
    QCOMPARE(reason(square), QString());
    QCOMPARE(square.image.size(), QSize(650, 650));
    QVERIFY2(peakMiB() - before < 64, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(peakMiB() - before)));
}

void PictureFileTest::ownPictureSquare_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("tolerance");
    // Tolerances differ by format: a PNG keeps its colours, so 1 covers the rounding of the
    // averages, while a JPEG may move them by up to 12.
    for (const int side : {325, 650}) {
        const QString scale = side == 325 ? QStringLiteral("100 %") : QStringLiteral("200 %");
        for (const auto &[shape, size] :
             {std::pair{"landscape", QSize(900, 600)}, std::pair{"portrait", QSize(600, 900)},
              std::pair{"square", QSize(700, 700)}}) {
            QTest::addRow("%s PNG, %s", shape, qPrintable(scale)) << size << QByteArray("PNG") << side << 1;
            QTest::addRow("%s JPEG, %s", shape, qPrintable(scale)) << size << QByteArray("JPEG") << side << 12;
        }
    }
    // Smaller than the square it must fill: enlarged, each cell still where it belongs.
    QTest::newRow("a small picture, enlarged") << QSize(150, 100) << QByteArray("PNG") << 325 << 2;
}

void PictureFileTest::ownPictureSquare()
{
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QFETCH(int, side);
    QFETCH(int, tolerance);
    QTemporaryDir dir;
    const QString path = writeFile(dir, encoded(cellPicture(size), format.constData()), QStringLiteral("mare"));
    const PictureFile picture = loadSquare(path, side);
    QCOMPARE(reason(picture), QString());
    QCOMPARE(picture.size, size);
    QCOMPARE(picture.image.size(), QSize(side, side));
    // Each cell's middle and the four points just inside its corners: a square cut off its centre, or
    // scaled unevenly, moves a cell's edge or lets the grey around the square in.
    const int cell = side / 5;
    // How far inside a cell the corner points lie: 7 pixels at 325 and 12 at 650. That keeps them
    // off the blended pixels at an edge, yet close enough to notice a shift. In a 65-pixel cell
    // they are at 7 and 57.
    const int in = side / 65 + 2;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const QPoint corner(column * cell, row * cell);
            for (const QPoint p : {QPoint(cell / 2, cell / 2), QPoint(in, in), QPoint(cell - 1 - in, in),
                                   QPoint(in, cell - 1 - in), QPoint(cell - 1 - in, cell - 1 - in)}) {
                const QRgb shown = picture.image.pixel(corner + p);
                // A failure names the cell and the exact pixel, since the pattern of failing
                // points tells a shifted square from one scaled unevenly.
                QVERIFY2(near(shown, cellColour(column, row), tolerance),
                         qPrintable(QStringLiteral("cell (%1, %2) at %3, %4 shows %5")
                                            .arg(column)
                                            .arg(row)
                                            .arg(corner.x() + p.x())
                                            .arg(corner.y() + p.y())
                                            .arg(rgb(shown))));
            }
        }
}

void PictureFileTest::ownPictureUpright_data()
{
    // The upright picture is red, green, blue and yellow quarters, left to right and top to bottom;
    // the file holds them as a camera or phone held sideways or upside down stores them, marked with
    // the turn that stands them up: a JPEG's Exif block, a HEIF's rotation and mirror, a WebP's Exif chunk.
    QTest::addColumn<QByteArray>("content");
    const QRgb r = qRgb(230, 20, 20), g = qRgb(20, 200, 20), b = qRgb(20, 20, 230), y = qRgb(240, 230, 20);
    // Top left, top right, bottom left, bottom right, as stored for each orientation, 1 to 8.
    const QList<QList<QRgb>> stored{{r, g, b, y}, {g, r, y, b}, {y, b, g, r}, {b, y, r, g},
                                    {r, b, g, y}, {g, y, r, b}, {y, g, b, r}, {b, r, y, g}};
    const char *const names[] = {"upright",     "mirrored",
                                 "upside down", "flipped",
                                 "transposed",  "turned a quarter left",
                                 "transversed", "turned a quarter right"};
    // Draws the four quarters as stored for an orientation. For 6 they are green, yellow, red and
    // blue; turned a quarter right, red goes from bottom left to top left and green from top left
    // to top right, which is the upright order. A quarter is 48 pixels, a multiple of 16, so no
    // JPEG block covers two colours even with chroma halved both ways.
    const auto quarters = [&](int orientation) {
        QImage picture(QSize(96, 96), QImage::Format_RGB32);
        QPainter painter(&picture);
        for (int i = 0; i < 4; ++i)
            painter.fillRect(QRect(i % 2 * 48, i / 2 * 48, 48, 48), QColor(stored[orientation - 1][i]));
        return picture;
    };
    const auto jpeg = [&](int orientation) { return encoded(quarters(orientation), "JPEG"); };
    for (int o = 1; o <= 8; ++o) {
        // Qt's encoder knows nothing of the turn here, so the Exif block is added to its bytes
        // afterwards. The HEIF and WebP helpers are given the orientation instead.
        QTest::addRow("JPEG, %d, %s", o, names[o - 1]) << withOrientation(jpeg(o), o);
        QTest::addRow("HEIC, %d", o) << heifPicture(quarters(o), HeifCodec::Hevc, o);
        QTest::addRow("AVIF, %d", o) << heifPicture(quarters(o), HeifCodec::Av1, o);
        QTest::addRow("WebP, %d", o) << webpPicture(quarters(o), false, o);
    }
    // Valid values are 1 to 8. Anything else must leave the picture as it lies in the file, and
    // not refuse it or turn it at random.
    QTest::newRow("JPEG, 0, not an orientation: as stored") << withOrientation(jpeg(1), 0);
    // Only the first Exif block counts, wherever it comes among the other APP1 segments.
    const auto app1 = [](const QByteArray &body) {
        const int length = int(body.size()) + 2;
        return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xff) + body;
    };
    QByteArray others = app1(QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 42));
    for (int i = 0; i < 40; ++i)
        others += app1(QByteArray(1000, char('a' + i % 26)));
    // The other segments go in at byte 2 and push the Exif block more than 40,000 bytes into the
    // file. A reader that looked at the first APP1 segment or at a short stretch of the file would
    // miss it.
    QTest::newRow("JPEG, 6, after an XMP segment and 40 others") << withOrientation(jpeg(6), 6).insert(2, others);
    // The inner call writes the block saying 3 and the outer one puts 6 in front of it. The
    // picture is stored for 6, so obeying the second block would show it wrongly turned.
    QTest::newRow("JPEG, 6, before a second Exif block saying 3") << withOrientation(withOrientation(jpeg(6), 3), 6);
    QTest::newRow("lossless WebP") << webpPicture(quarters(1), true);
    // The second frame has a different colour in each quarter, so showing it, or mixing it in,
    // fails at all four points.
    QTest::newRow("animated WebP: its first frame") << animatedWebp({quarters(1), quarters(3)});
}

void PictureFileTest::ownPictureUpright()
{
    QFETCH(QByteArray, content);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const PictureFile square = loadSquare(writeFile(dir, content, QStringLiteral("foto")), 40);
    QCOMPARE(reason(square), QString());
    const QRgb upright[] = {qRgb(230, 20, 20), qRgb(20, 200, 20), qRgb(20, 20, 230), qRgb(240, 230, 20)};
    for (int i = 0; i < 4; ++i) {
        // In a square of 40 a quarter is 20 pixels, and its middle lies at 10 or 30 each way: i =
        // 1 looks at (30, 10) and i = 2 at (10, 30).
        const QRgb shown = square.image.pixel(10 + i % 2 * 20, 10 + i / 2 * 20);
        QVERIFY2(near(shown, upright[i], 24), qPrintable(QStringLiteral("quarter %1 shows %2").arg(i).arg(rgb(shown))));
    }
}

void PictureFileTest::ownPictureAsAFullDecode_data()
{
    // The square as the game makes it while decoding (libjpeg's own reduced scale for a JPEG) against
    // Qt decoding the whole picture, its square cut out and scaled smoothly.
    QTest::addColumn<QByteArray>("data");
    const QImage card = testCard(QSize(1600, 1200));
    QTest::newRow("JPEG") << encoded(card, "JPEG");
    QTest::newRow("progressive JPEG") << encoded(card, "JPEG", true);
    QTest::newRow("PNG") << encoded(card, "PNG");
    QTest::newRow("interlaced PNG") << interlacedPng(card);
    QTest::newRow("GIF") << gif(card);
    QTest::newRow("grey JPEG") << encoded(card.convertToFormat(QImage::Format_Grayscale8), "JPEG");
}

void PictureFileTest::ownPictureAsAFullDecode()
{
    QFETCH(QByteArray, data);
    QTemporaryDir dir;
    const QString path = writeFile(dir, data, QStringLiteral("foto"));
    const PictureFile square = loadSquare(path, 325);
    QCOMPARE(reason(square), QString());
    // The centred square of 1600 x 1200 starts at column (1600 - 1200) / 2 = 200. Qt decodes at
    // full size and scales afterwards, so the two ways share neither the cut nor the averaging.
    const QImage expected = QImage(path)
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(200, 0, 1200, 1200)
                                    .scaled(325, 325, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The two scale differently, so single pixels may differ; the mean is bounded instead. A
    // square cut a little off its place would raise the mean all over the card's detail.
    const double difference = meanDifference(square.image.convertToFormat(QImage::Format_RGB32), expected);
    QVERIFY2(difference < 3, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
}

void PictureFileTest::ownPictureInEverySampling_data()
{
    // Every sampling libjpeg-turbo's encoder writes, at 100 % and 200 %: the square the game cuts
    // from the reduced decode matches the square of a decode of every column at the same scale.
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("side");
    // How many times finer luma is sampled than chroma, across and down. The larger factors make
    // wider coding units, and a decode limited to some columns has to keep to their bounds.
    const QList<QPair<int, int>> samplings{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {4, 1}, {1, 4}, {4, 2}, {2, 4}};
    for (const auto &[h, v] : samplings)
        for (const int side : {325, 650})
            QTest::addRow("%dx%d at %d", h, v, side) << h << v << side;
}

void PictureFileTest::ownPictureInEverySampling()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(int, side);
    QTemporaryDir dir;
    const QString path = writeFile(dir, sampledJpeg(testCard(QSize(1601, 1203)), h, v), QStringLiteral("foto.jpg"));
    const PictureFile square = loadSquare(path, side);
    QCOMPARE(reason(square), QString());

    SquareScaler whole(side, Grid::classic().leastPictureSide(), SquareScaler::Columns::Whole);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(decodeJpeg(file.handle(), whole).problem, DecodeProblem::None);
    const double difference =
            meanDifference(square.image.convertToFormat(QImage::Format_RGB32),
                           squareImage(whole.result(), whole.side()).convertToFormat(QImage::Format_RGB32));
    QVERIFY2(difference < 1, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
}

void PictureFileTest::ownJpegAsSharpAsItsFullDecode_data()
{
    // A photo's square from the reduced decode against the exact area average of its full decode, at
    // 100 %, 150 % and 200 %, baseline and progressive. At 100 % a 2800-pixel side could be reduced
    // to an eighth, every block to its mean: a square made of that lay 3.4 from it.
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<int>("side");
    // 488 is 325 at 150 %, rounded up from 487.5.
    for (const bool progressive : {false, true})
        for (const int side : {325, 488, 650})
            QTest::addRow("%s at %d", progressive ? "progressive" : "baseline", side) << progressive << side;
}

void PictureFileTest::ownJpegAsSharpAsItsFullDecode()
{
    QFETCH(bool, progressive);
    QFETCH(int, side);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foto.jpg"));
    static const QImage photo = detailedPhoto(QSize(4000, 2800));
    QVERIFY(writeFile(dir, encoded(photo, "JPEG", progressive), QStringLiteral("foto.jpg")) == path);
    const PictureFile square = loadSquare(path, side);
    QCOMPARE(reason(square), QString());

    const QImage full = QImage(path).convertToFormat(QImage::Format_ARGB32);
    SquareScaler exact(side, Grid::classic().leastPictureSide());
    QVERIFY(exact.start({full.size()}));
    for (int y = 0; y < full.height(); ++y)
        exact.addRow({y, full.constScanLine(y), PixelFormat::Argb32, full.width(), 0, 1, true});
    const double difference =
            meanDifference(square.image.convertToFormat(QImage::Format_RGB32),
                           squareImage(exact.result(), exact.side()).convertToFormat(QImage::Format_RGB32));
    qInfo("mean difference %.2f", difference);
    QVERIFY2(difference <= 2.5, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
}

void PictureFileTest::stoppedRead_data()
{
    QTest::addColumn<QByteArray>("data");
    const QImage card = testCard(QSize(400, 300));
    QTest::newRow("JPEG") << encoded(card, "JPEG");
    QTest::newRow("progressive JPEG") << encoded(card, "JPEG", true);
    QTest::newRow("PNG") << encoded(card, "PNG");
    QTest::newRow("interlaced PNG") << interlacedPng(card);
    QTest::newRow("GIF") << gif(card);
}

void PictureFileTest::stoppedRead()
{
    // The game ending: the flag is up before the first row, and no picture comes of the read.
    QFETCH(QByteArray, data);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(writeFile(dir, data, QStringLiteral("foto")));
    const std::atomic_bool stop{true};
    for (const PictureFile &file : {loadPictureFile(path, kShown, &stop),
                                    loadSquarePicture(path, 325, Grid::classic().leastPictureSide(), &stop)}) {
        QVERIFY(file.image.isNull());
        QCOMPARE(file.problem.kind, PictureProblem::Kind::Decode);
        QCOMPARE(file.problem.decoded.problem, DecodeProblem::Stopped);
    }
    const std::atomic_bool goOn{false};
    QCOMPARE(reason(loadSquarePicture(path, 325, Grid::classic().leastPictureSide(), &goOn)), QString());
}

void PictureFileTest::heifTilesAsLibheifDecodesThem_data()
{
    // The pictures the game decodes tile by tile itself: a phone's grid of HEVC or AV1 tiles, a single
    // HEVC picture and an AVIF, in every orientation, and 10-bit HDR ones; each against libheif's decode of the whole
    // picture.
    QTest::addColumn<QByteArray>("file");
    const QImage stored = detailedPhoto(QSize(700, 500));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        QTest::addRow("grid of 256-pixel tiles, orientation %d", orientation)
                << phoneGridHeic(stored, 256, orientation);
        QTest::addRow("AVIF grid, orientation %d", orientation)
                << phoneGridHeic(stored, 256, orientation, HeifCodec::Av1);
        QTest::addRow("one picture, orientation %d", orientation) << heifPicture(stored, HeifCodec::Hevc, orientation);
        QTest::addRow("AVIF, orientation %d", orientation) << heifPicture(stored, HeifCodec::Av1, orientation);
    }
    QTest::newRow("10 bits of PQ light") << heifPicture10Bits(stored, HeifCodec::Hevc, HeifLight::Pq);
    QTest::newRow("AVIF, 10 bits of HLG light, 4:2:2") << heifPicture10Bits(stored, HeifCodec::Av1, HeifLight::Hlg);
}

void PictureFileTest::heifTilesAsLibheifDecodesThem()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    QFile written(writeFile(dir, file));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const int fd = written.handle();
    const HeifGrids grids = checkHeifGrids(fd);
    QVERIFY(grids.tiles);
    const auto squareBy = [fd](const auto &decode, int side) {
        SquareScaler square(side, Grid::classic().leastPictureSide());
        const std::optional<DecodedPicture> decoded = decode(fd, square);
        return decoded && decoded->problem == DecodeProblem::None
                ? upright(squareImage(square.result(), side), decoded->orientation)
                : QImage();
    };
    // The tile path itself, never libheif's decode in its place.
    const auto byTiles = [&grids](int fd, RowSink &sink) { return decodeHeifTiles(fd, *grids.tiles, sink, 2); };
    const auto byLibheif = [](int fd, RowSink &sink) { return std::optional(decodeHeifWhole(fd, sink)); };
    for (const int side : {325, 650}) {
        const QImage tiles = squareBy(byTiles, side);
        const QImage whole = squareBy(byLibheif, side);
        QVERIFY(!tiles.isNull() && !whole.isNull());
        QCOMPARE(tiles.size(), whole.size());
        const double difference = meanDifference(tiles, whole);
        QVERIFY2(difference < 0.5, qPrintable(QStringLiteral("%1 at %2").arg(difference).arg(side)));
    }
}

void PictureFileTest::damagedHevcDecodesTheSameEveryTime()
{
    // Copies of an HEVC picture with a few bits of its coded data changed, each decoded twice, the
    // memory between the two filled with other bytes: what a copy shows, or its refusal, is the same
    // both times. libavcodec's slice threads, racing over a damaged picture, gave another picture
    // for one copy in five.
    const QByteArray intact = heifPicture(detailedPhoto(QSize(640, 480)), HeifCodec::Hevc);
    const qsizetype coded = intact.indexOf("mdat") + 4;
    QVERIFY(coded > 4);
    QRandomGenerator random(7);
    QTemporaryDir dir;
    int shown = 0;
    for (int copy = 0; copy < 60; ++copy) {
        QByteArray damaged = intact;
        for (int flip = 1 + random.bounded(3); flip > 0; --flip)
            damaged[coded + 64 + random.bounded(damaged.size() - coded - 64)] ^= char(1 << random.bounded(8));
        QFile written(writeFile(dir, damaged));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const HeifGrids grids = checkHeifGrids(written.handle());
        QVERIFY(grids.tiles);
        const auto decoded = [&](char filler) {
            // Blocks as large as the picture's planes, so that the C library hands their memory on.
            std::vector<std::unique_ptr<char[]>> others;
            for (std::size_t bytes = 4096; bytes <= 1024 * 1024; bytes *= 2)
                for (int i = 0; i < 4; ++i) {
                    others.emplace_back(new char[bytes]);
                    std::memset(others.back().get(), filler + i, bytes);
                }
            others.clear();
            SquareScaler square(325, Grid::classic().leastPictureSide());
            const std::optional<DecodedPicture> picture = decodeHeifTiles(written.handle(), *grids.tiles, square, 4);
            if (!picture)
                return QByteArray("left to libheif");
            if (picture->problem != DecodeProblem::None)
                return QByteArray("refused ") + QByteArray::number(int(picture->problem));
            const Pixels pixels = square.result();
            return QByteArray(reinterpret_cast<const char *>(pixels.data.data()),
                              qsizetype(pixels.data.size() * sizeof(QRgb)));
        };
        const QByteArray first = decoded('a');
        QVERIFY2(first == decoded('z'), qPrintable(QStringLiteral("copy %1").arg(copy)));
        shown += first.size() > 100;
    }
    // Most such copies are shown: the check above is of pictures, not of refusals alone.
    QVERIFY2(shown > 20, qPrintable(QString::number(shown)));
}

void PictureFileTest::wideSamplesToEightBits_data()
{
    // A grey of ten bits, as an nclx box's transfer (13 sRGB, 16 PQ, 18 HLG) codes it, and the byte
    // it is shown as: SDR rounded once; HDR light, its SDR white 203 nits, rolled off above 80 % of
    // that white, so that 1,000 nits and more are white and 203 nits a touch below it.
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("shown");
    QTest::newRow("SDR black") << 13 << 0 << 0;
    QTest::newRow("SDR 512 of 1023") << 13 << 512 << 128;
    QTest::newRow("SDR 510 of 1023, a half below 127.5") << 13 << 510 << 127;
    QTest::newRow("SDR white") << 13 << 1023 << 255;
    QTest::newRow("PQ black") << 16 << 0 << 0;
    QTest::newRow("PQ 100 nits") << 16 << 520 << 186;
    QTest::newRow("PQ 203 nits, the SDR white") << 16 << 594 << 244;
    QTest::newRow("PQ 400 nits") << 16 << 668 << 252;
    QTest::newRow("PQ 1,000 nits") << 16 << 769 << 255;
    QTest::newRow("PQ 10,000 nits") << 16 << 1023 << 255;
    QTest::newRow("HLG 75 %, the SDR white") << 18 << 767 << 244;
    QTest::newRow("HLG 100 %") << 18 << 1023 << 255;
}

void PictureFileTest::wideSamplesToEightBits()
{
    QFETCH(int, transfer);
    QFETCH(int, sample);
    QFETCH(int, shown);
    const EightBits eightBits(sampleLightOf(transfer, 9, 10));
    const std::uint16_t grey[] = {std::uint16_t(sample), std::uint16_t(sample), std::uint16_t(sample), 1023};
    std::uint8_t out[4] = {};
    eightBits.row(grey, 1, true, out);
    QVERIFY2(std::abs(out[0] - shown) <= 1, qPrintable(QString::number(out[0])));
    // A grey stays grey, and the alpha is rounded alone.
    QCOMPARE(out[1], out[0]);
    QCOMPARE(out[2], out[0]);
    QCOMPARE(out[3], 255);
}

void PictureFileTest::hdrLooksLikeItsSdr_data()
{
    // A photo saved at ten bits: the SDR picture itself, and as HDR photos are saved, its light in
    // PQ or HLG in BT.2020's primaries. Each shown as its SDR original is, within the bound.
    QTest::addColumn<HeifCodec>("codec");
    QTest::addColumn<HeifLight>("light");
    QTest::addColumn<double>("bound"); // mean difference a channel
    for (const HeifCodec codec : {HeifCodec::Hevc, HeifCodec::Av1}) {
        const char *name = codec == HeifCodec::Hevc ? "HEIC" : "AVIF";
        QTest::addRow("%s, 10-bit SDR", name) << codec << HeifLight::Sdr10Bits << 3.0;
        QTest::addRow("%s, PQ", name) << codec << HeifLight::Pq << 10.0;
        QTest::addRow("%s, HLG", name) << codec << HeifLight::Hlg << 10.0;
    }
}

void PictureFileTest::hdrLooksLikeItsSdr()
{
    QFETCH(HeifCodec, codec);
    QFETCH(HeifLight, light);
    QFETCH(double, bound);
    const QImage original = detailedPhoto(QSize(480, 360));
    const QByteArray file = heifPicture10Bits(original, codec, light);
    if (file.isEmpty())
        QSKIP("this encoder takes no 10-bit pictures");
    QTemporaryDir dir;
    const PictureFile shown = loadSquare(writeFile(dir, file, QStringLiteral("hdr.heic")), 325);
    const PictureFile sdr = loadSquare(writeFile(dir, encoded(original, "PNG"), QStringLiteral("sdr.png")), 325);
    QCOMPARE(reason(shown), QString());
    const double difference = meanDifference(shown.image, sdr.image);
    qInfo("mean difference a channel: %.2f", difference);
    QVERIFY2(difference < bound, qPrintable(QString::number(difference)));
}

void PictureFileTest::ownPictureTooSmall_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("problem");
    QTest::newRow("10 x 10") << 5 << QSize(10, 10)
                             << "l'immagine è troppo piccola (10 x 10 pixel; ne servono almeno 25 per lato)";
    QTest::newRow("400 x 24, a strip") << 5 << QSize(400, 24)
                                       << "l'immagine è troppo piccola (400 x 24 pixel; ne servono almeno 25 per lato)";
    QTest::newRow("25 x 25, five pixels a tile") << 5 << QSize(25, 25) << QString();
    QTest::newRow("3 x 3: 14 x 14") << 3 << QSize(14, 14)
                                    << "l'immagine è troppo piccola (14 x 14 pixel; ne servono almeno 15 per lato)";
    QTest::newRow("3 x 3: 15 x 15, five pixels a tile") << 3 << QSize(15, 15) << QString();
    QTest::newRow("8 x 8: 39 x 400") << 8 << QSize(39, 400)
                                     << "l'immagine è troppo piccola (39 x 400 pixel; ne servono almeno 40 per lato)";
    QTest::newRow("8 x 8: 40 x 40, five pixels a tile") << 8 << QSize(40, 40) << QString();
}

void PictureFileTest::ownPictureTooSmall()
{
    QFETCH(int, columns);
    QFETCH(QSize, size);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = writeFile(dir, encoded(cellPicture(size), "PNG"), QStringLiteral("piccola.png"));
    const Grid grid = *Grid::ofColumns(columns);
    QCOMPARE(reason(loadSquarePicture(QFile::encodeName(path), grid.sidePixels(), grid.leastPictureSide())), problem);
}

void PictureFileTest::damagedCorpus()
{
    // Damaged variants of both samples and of a baseline picture: cuts, flipped bits, tampered sizes
    // and markers. None may crash or hang; any the game accepts must decode with no report from
    // libjpeg when every row is read, and show what that decode shows.
    Mutants mutants(corpusSeed());
    QList<QByteArray> variants;
    for (const QByteArray &original : {sampleJpeg(), sampleJpegB(), encoded(testCard(QSize(340, 340)), "JPEG")}) {
        const QList<JpegSegment> segments = jpegSegments(original);
        // Cuts and flips leave the start of image marker alone, so the variants go on being taken
        // for JPEGs and reach the decoder.
        variants << mutants.cuts(original, 2, kEndOfImage, 40) << mutants.flips(original, 2, 80);
        // Sides stay within 2000, so a variant has at most 4 million pixels and never meets the
        // bound of 50 million in decodeEveryRow.
        for (int i = 0; i < 20; ++i)
            variants << withFrameSize(original, int(1 + mutants.below(2000)), int(1 + mutants.below(2000)));
        for (int i = 0; i < 20; ++i) {
            const JpegSegment &s = segments[mutants.below(segments.size())];
            QByteArray v = original;
            // Turns and turns about. The second byte of the segment's marker becomes one from 0xC0
            // to 0xFE, never 0xFF, which would be mere filling. Otherwise the segment goes, with
            // its two marker bytes, since the length counts everything after them.
            if (i % 2)
                v[s.offset + 1] = char(0xC0 + mutants.below(0x3F)); // another marker
            else
                v.remove(s.offset, 2 + s.length); // a segment left out
            variants << v;
        }
    }

    int accepted = 0;
    QTemporaryDir dir;
    for (qsizetype i = 0; i < variants.size(); ++i) {
        const QString path = writeFile(dir, variants[i]);
        const PictureFile picture = load(path);
        // A refusal is a fine outcome for a damaged file, whatever its reason, as long as no image
        // comes with it.
        if (picture.problem) {
            QVERIFY(picture.image.isNull());
            continue;
        }
        ++accepted;
        // Only accepted variants are decoded a second time. Some damage does no harm, such as a
        // cut or a changed segment the picture doesn't need, and then both decodes must agree
        // pixel for pixel.
        const FullDecode witness = decodeEveryRow(variants[i]);
        QVERIFY2(witness.clean, qPrintable(QStringLiteral("variant %1 accepted, but libjpeg reports damage").arg(i)));
        QCOMPARE(picture.image.convertToFormat(QImage::Format_RGB32), witness.corner);
    }
    qInfo("%lld damaged variants: %d accepted with a clean decode, %lld refused", qlonglong(variants.size()), accepted,
          qlonglong(variants.size() - accepted));
}

void PictureFileTest::damagedPngAndGifCorpus()
{
    // Cut and bit-flipped variants of a PNG, cut variants of a plain and an interlaced GIF, each with
    // and without its ending put back. None may crash or hang. A PNG's checksums cover every byte and
    // a GIF's data must give exactly its pixels, so any variant shown must show the intact picture.
    Mutants mutants(corpusSeed());
    const QImage card = testCard(QSize(120, 90));
    // An end chunk as it stands in any PNG: a length of 0, the type and its fixed checksum. With
    // it put back, a cut file ends properly and the damage must be found in the data before it.
    const QByteArray pngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    struct Original
    {
        QByteArray data;
        QByteArray ending;
        // Whether bits are flipped as well. Not for GIFs: without checksums, a flipped bit can
        // give another valid picture, and no reader could know it from the intended one.
        bool flips;
    };
    const Original originals[] = {
            {encoded(card, "PNG"), pngEnd, true}, {gif(card), "\x3B", false}, {gif(card, true), "\x3B", false}};

    QTemporaryDir dir;
    int accepted = 0, total = 0;
    for (const Original &original : originals) {
        // The loader's own reading of the undamaged file is the reference; goodPictures checks
        // that reading against Qt or the source picture.
        const QImage intact = load(writeFile(dir, original.data)).image;
        QVERIFY(!intact.isNull());
        QList<QByteArray> variants = mutants.cuts(original.data, 8, original.ending, 60);
        if (original.flips)
            variants << mutants.flips(original.data, 8, 80);
        for (qsizetype i = 0; i < variants.size(); ++i, ++total) {
            const PictureFile picture = load(writeFile(dir, variants[i]));
            if (picture.problem) {
                QVERIFY(picture.image.isNull());
                continue;
            }
            ++accepted;
            // A variant may load if the damage took nothing away, such as a cut whose loss the
            // ending put back makes good. Showing part of the picture is not allowed.
            QVERIFY2(picture.image == intact,
                     qPrintable(QStringLiteral("variant %1 shown, and not as the intact picture").arg(i)));
        }
    }
    qInfo("%d damaged variants: %d shown as the intact picture, %d refused", total, accepted, total - accepted);
}

void PictureFileTest::folderNameNotUtf8()
{
    // "più" as an old 8-bit disk spells it: 0xF9 is no UTF-8.
    QTemporaryDir dir;
    // Joined as bytes. The raw 0xF9 would not survive a trip through QString, so from here on the
    // test uses the system's own calls and not Qt's.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/pi\xF9";
    QCOMPARE(mkdir(folder.constData(), 0700), 0);
    const QByteArray path = folder + "/IMM1.JPG";
    std::FILE *file = std::fopen(path.constData(), "wb");
    QVERIFY(file);
    const QByteArray sample = sampleJpeg();
    QCOMPARE(std::fwrite(sample.constData(), 1, std::size_t(sample.size()), file), std::size_t(sample.size()));
    // Closed before the load, as the last of the content may still be in the stream's buffer.
    std::fclose(file);

    const PictureFile picture = loadPictureFile(path, kShown);
    QCOMPARE(reason(picture), QString());
    QCOMPARE(picture.size, QSize(340, 340));
    // In the same oddly named folder, so the answer shows that the folder was reached and the file
    // was looked for in it.
    const PictureFile missing = loadPictureFile(folder + "/IMMB1.JPG", kShown);
    QCOMPARE(reason(missing), QStringLiteral("il file non esiste"));
}

void PictureFileTest::systemErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("no permission") << EACCES << "permesso negato";
    QTest::newRow("not allowed") << EPERM << "permesso negato";
    QTest::newRow("link loop") << ELOOP << "troppi collegamenti simbolici, forse in un giro chiuso";
    QTest::newRow("name too long") << ENAMETOOLONG << "il nome è troppo lungo";
    QTest::newRow("disk error") << EIO << "errore di lettura del disco";
    QTest::newRow("too large") << EOVERFLOW << "il file è troppo grande";
    // An error without words of its own gives its number. EXDEV stands for the rest, and the text
    // is built from the constant because its value is the system's affair.
    QTest::newRow("anything else") << EXDEV << QStringLiteral("errore di sistema %1").arg(EXDEV);
}

void PictureFileTest::systemErrors()
{
    // As root, as the tests run, no permission is ever denied; the words are checked here.
    QFETCH(int, error);
    QFETCH(QString, text);
    // Calls the wording directly with the error number; no file is involved.
    QCOMPARE(Shown::systemError(error), text);
}

void PictureFileTest::errorText()
{
    QCOMPARE(Shown::pictureError(QStringLiteral("/giochi/trevalo/IMMB1.JPG"), QStringLiteral("il file non esiste")),
             QStringLiteral("Impossibile caricare l'immagine \"/giochi/trevalo/IMMB1.JPG\": il file non esiste."));
}

namespace {

// A file's first box: ftyp, its major brand, a minor version of 0 and the compatible brands.
QByteArray ftypBox(const QByteArray &major, const QList<QByteArray> &compatible)
{
    QByteArray box = "ftyp" + major + QByteArray(4, '\0');
    for (const QByteArray &brand : compatible)
        box += brand;
    // Four more than the box so far, because the size counts itself. With four compatible brands
    // that is 4 + 4 + 4 + 4 + 16 = 32. It is written high byte first, as the format asks.
    const auto size = quint32(box.size() + 4);
    return QByteArray(1, char(size >> 24)) + char(size >> 16) + char(size >> 8) + char(size) + box;
}

} // namespace

void PictureFileTest::heifKnownByItsBrands_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("format"); // empty: none the game reads
    QTest::newRow("a phone's HEIC") << ftypBox("heic", {"mif1", "heic", "miaf", "MiHB"}) << "HEIC";
    QTest::newRow("major brand mif2") << ftypBox("mif2", {"mif2", "heic"}) << "HEIC";
    QTest::newRow("major brand heis") << ftypBox("heis", {"mif1", "heis"}) << "HEIC";
    QTest::newRow("major brand heim") << ftypBox("heim", {"mif1", "heim"}) << "HEIC";
    QTest::newRow("an AVIF") << ftypBox("avif", {"avif", "mif1", "miaf"}) << "AVIF";
    // The major brand says nothing of the codec and neither does the first compatible one. The
    // search must go on through the list and not settle for mif1, which alone would mean HEIC, as
    // the next row shows.
    QTest::newRow("the codec's brand past a generic one") << ftypBox("iso8", {"mif1", "avif", "miaf"}) << "AVIF";
    QTest::newRow("a generic brand alone") << ftypBox("iso8", {"iso8", "mif1", "miaf"}) << "HEIC";
    QTest::newRow("an MP4 video") << ftypBox("isom", {"isom", "iso2", "mp41"}) << "";
    QTest::newRow("a camera's CR3") << ftypBox("crx ", {"crx ", "isom"}) << "";
    // One compatible brand makes a box of 20 bytes. Saying 25 leaves 9 bytes after the 16 of the
    // fixed part, which is no whole number of 4-byte brands.
    QByteArray crooked = ftypBox("iso8", {"mif1"});
    crooked[3] = 25; // a size that splits a brand
    QTest::newRow("a box whose size splits a brand") << crooked << "";
}

void PictureFileTest::heifKnownByItsBrands()
{
    QFETCH(QByteArray, start);
    QFETCH(QString, format);
    // Passes no more than the longest signature's worth of bytes, so the brands must be recognised
    // from the opening of a file alone. No match gives a null pointer, compared as an empty name.
    const PictureFormat *found = formatOf(start.left(longestSignature()));
    QCOMPARE(found ? found->name : QString(), format);
}

void PictureFileTest::heifOfAnyReadableMajorBrandPlays_data()
{
    QTest::addColumn<QByteArray>("major");
    QTest::newRow("mif2") << QByteArray("mif2");
    QTest::newRow("heis") << QByteArray("heis");
    QTest::newRow("iso8") << QByteArray("iso8");
}

void PictureFileTest::heifOfAnyReadableMajorBrandPlays()
{
    // A phone's HEIC with another major brand, its compatible brands as they were: a board all the same.
    QFETCH(QByteArray, major);
    QByteArray content = heifPicture(testCard(QSize(120, 90)), HeifCodec::Hevc);
    // Makes sure that bytes 8 to 11 are the major brand before they are overwritten. The new one
    // has the same four bytes' length, so box sizes and the offsets stored in the file stay right.
    QCOMPARE(content.mid(4, 4), QByteArray("ftyp"));
    content.replace(8, 4, major);
    QTemporaryDir dir;
    const PictureFile file = loadSquare(writeFile(dir, content), 50);
    QVERIFY2(!file.problem, qPrintable(Shown::pictureProblem(file.problem)));
    QCOMPARE(file.image.size(), QSize(50, 50));
}

void PictureFileTest::heifBoxesBeyondTheirCount_data()
{
    // A phone's HEIC with boxes after its picture's: a second meta box, which could hide a grid from
    // the game's check of the grids, or a flood of empty boxes, each work for libheif.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("refused");
    const QByteArray heic = heifPicture(testCard(QSize(120, 90)), HeifCodec::Hevc);
    // A box's four-byte size comes just before its name, so the box starts 4 bytes earlier. If no
    // such name were found, the result would be -5 and the check below would stop the table.
    const qsizetype metaAt = heic.indexOf("meta") - 4;
    QVERIFY(metaAt > 0);
    // Reads a box's size, high byte first. The bytes go through quint8, as a plain char may be
    // negative and would spoil the bits above it.
    const auto size = [&](qsizetype at) {
        return qsizetype(quint8(heic[at]) << 24 | quint8(heic[at + 1]) << 16 | quint8(heic[at + 2]) << 8
                         | quint8(heic[at + 3]));
    };
    const QByteArray meta = heic.mid(metaAt, size(metaAt));
    const QByteArray emptyBox("\0\0\0\x08"
                              "free",
                              8);
    QTest::newRow("as the phone saved it") << heic << false;
    // An exact copy of the first meta box, so nothing inside it is wrong. Its being there twice is
    // what has to be refused.
    QTest::newRow("a second meta box") << heic + meta << true;
    // This row and the next close in on the bound: the file's own boxes and 1000 more still load,
    // and with 1024 more they don't.
    QTest::newRow("a thousand empty boxes more") << heic + emptyBox.repeated(1000) << false;
    QTest::newRow("1024 empty boxes more") << heic + emptyBox.repeated(1024) << true;
}

void PictureFileTest::heifBoxesBeyondTheirCount()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const PictureFile file = loadSquare(writeFile(dir, content), 50);
    // An empty reason means that it loaded, so one comparison serves both outcomes.
    QCOMPARE(reason(file), refused ? QStringLiteral("il file è danneggiato") : QString());
}

void PictureFileTest::heifItemsAsTheyPlay_data()
{
    // HEIF files laid out item by item. Files of a few kilobytes made to have libheif decode far more
    // than they declare: a coded picture larger than its size says, a canvas hidden in an overlay, a
    // grid drawing one tile a thousand times, a flood of items. Beside each, the same shape within its
    // bounds, which plays.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QString tooLarge = QStringLiteral("l'immagine è troppo grande: ");
    const QString codedLarger =
            QStringLiteral("il file è danneggiato: un'immagine vi è codificata più grande di quanto il file dichiara");
    for (const auto &[name, codec] : {std::pair{"HEIC", HeifCodec::Hevc}, {"AVIF", HeifCodec::Av1}}) {
        const CodedPicture large = codedPicture(testCard(QSize(1024, 1024)), codec);
        QVERIFY(!large.data.isEmpty());
        QTest::addRow("%s coded at 1024 x 1024 declaring 100 x 100", name)
                << heifOfItems({codedItem(large, QSize(100, 100))}, codec) << codedLarger;
        QTest::addRow("%s coded at 1024 x 1024 declaring 1024 x 1024", name)
                << heifOfItems({codedItem(large)}, codec) << QString();
    }
    const CodedPicture tile = codedPicture(testCard(QSize(512, 512)), HeifCodec::Hevc);
    QVERIFY(!tile.data.isEmpty());
    const QList<quint32> oneTileAThousandTimes(32 * 32, 2);
    QTest::newRow("a grid of one tile 1024 times on a canvas of 512")
            << heifOfItems({gridItem(32, 32, QSize(512, 512), oneTileAThousandTimes, QSize(512, 512)), codedItem(tile)})
            << tooLarge + "le immagini di cui è composta hanno in tutto più di 125 milioni di pixel";
    QTest::newRow("a grid of one tile 4 times")
            << heifOfItems({gridItem(2, 2, QSize(1024, 1024), {2, 2, 2, 2}, QSize(1024, 1024)), codedItem(tile)})
            << QString();
    QTest::newRow("an overlay canvas of 12000 x 12000 declaring 100 x 100")
            << heifOfItems({overlayItem(QSize(12000, 12000), {2}, QSize(100, 100)), codedItem(tile)})
            << QStringLiteral("l'immagine è troppo grande (12000 x 12000 pixel)");
    QTest::newRow("an overlay canvas of 8192 x 8192 declaring 100 x 100")
            << heifOfItems({overlayItem(QSize(8192, 8192), {2}, QSize(100, 100)), codedItem(tile)})
            << tooLarge + "per leggerla servirebbero 384 MiB di memoria, più di 256";
    QTest::newRow("an overlay canvas of 600 x 600")
            << heifOfItems({overlayItem(QSize(600, 600), {2}, QSize(600, 600)), codedItem(tile)}) << QString();
    const CodedPicture small = codedPicture(testCard(QSize(64, 64)), HeifCodec::Hevc);
    QTest::newRow("2049 items") << heifOfItems(QList<HeifItem>(2049, codedItem(small)))
                                << tooLarge + "il file ha più di 2048 elementi";
    QTest::newRow("2048 items") << heifOfItems(QList<HeifItem>(2048, codedItem(small))) << QString();

    // A HEIF file the game cannot show is not damaged for that: it says what it holds. And one that
    // libheif decodes to another size than it declares is shown as libheif decodes it.
    QTest::newRow("an image sequence alone")
            << heifSequenceOnly() << QStringLiteral("contiene solo una sequenza di immagini");
    QTest::newRow("a primary picture coded as JPEG") << heifOfItems(
            {HeifItem{"jpeg", encoded(testCard(QSize(64, 64)), "JPEG"), {ispeBox(QSize(64, 64))}, {}, false}})
                                                     << QStringLiteral("usa una funzione HEIF non supportata: jpeg");
    QTest::newRow("an overlay of an item of no kind libheif builds")
            << heifOfItems({overlayItem(QSize(64, 64), {2}, QSize(64, 64)),
                            HeifItem{"hvb1", tile.data, {tile.config, ispeBox(QSize(512, 512))}, {}, false}})
            << QStringLiteral("usa una funzione HEIF non supportata: hvb1");
    QTest::newRow("an iden of a picture")
            << heifOfItems({HeifItem{"iden", {}, {ispeBox(QSize(512, 512))}, {2}, false}, codedItem(tile)})
            << QString();
    QTest::newRow("coded at 512 x 512 declaring 500 x 500")
            << heifOfItems({codedItem(tile, QSize(500, 500))}) << QString();
}

void PictureFileTest::heifItemsAsTheyPlay()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const PictureFile file = loadSquare(writeFile(dir, content), 50);
    QCOMPARE(reason(file), problem);
    QCOMPARE(file.image.isNull(), !problem.isEmpty());
}

void PictureFileTest::thumbnailAsPrimaryGivesWay()
{
    // A file whose primary item is the thumbnail of a larger picture: the larger one is the puzzle.
    HeifItem thumbnail = codedItem(codedPicture(testCard(QSize(64, 64)), HeifCodec::Hevc));
    thumbnail.thumbnailOf = 2;
    const QByteArray file =
            heifOfItems({thumbnail, codedItem(codedPicture(testCard(QSize(600, 400)), HeifCodec::Hevc))});
    QTemporaryDir dir;
    const PictureFile square = loadSquare(writeFile(dir, file), 50);
    QCOMPARE(reason(square), QString());
    QCOMPARE(square.size, QSize(600, 400));
}

void PictureFileTest::sparseFilesReadNoFurtherThanNeeded_data()
{
    // Each file's bytes, then a hole to 32 GiB, which reads as zeros as fast as memory is copied: a
    // decoder that reads on through it (libjpeg looks for a marker) is stopped where no picture of
    // its kind and size could still be going on; one that stops at its picture's end never sees it.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QImage card = testCard(QSize(120, 90));
    const QString readTooFar = QStringLiteral(
            "il file è danneggiato: letti %1 MiB, più di quanti ne occupi un'immagine come questa, l'immagine non è "
            "ancora finita");
    QTest::newRow("JPEG's first two bytes") << QByteArray("\xFF\xD8", 2) << readTooFar.arg(64);
    const QByteArray jpeg = encoded(card, "JPEG");
    QTest::newRow("JPEG's header") << jpeg.left(jpeg.indexOf("\xFF\xDA")) << readTooFar.arg(64);
    QTest::newRow("a whole JPEG") << jpeg << QString();
    QTest::newRow("a whole GIF") << gif(card) << QString();
    QTest::newRow("a whole HEIC") << heifPicture(card, HeifCodec::Hevc) << QString();
}

void PictureFileTest::sparseFilesReadNoFurtherThanNeeded()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QFile file(writeFile(dir, content));
    if (!file.resize(qint64(32) << 30))
        QSKIP("this file system holds no sparse files");
    const PictureFile picture = loadSquare(file.fileName(), 50);
    QCOMPARE(reason(picture), problem);
}

// The class is declared in a .cpp file, so the code moc makes for its Q_OBJECT is included at the
// end, where the class is already known.
QTEST_MAIN(PictureFileTest)
#include "tst_picturefile.moc"
