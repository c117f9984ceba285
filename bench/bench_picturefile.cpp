// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long loading a camera-sized picture file takes, and how much memory it needs on top: as a
// built-in board's reference picture, and as a player's own picture opened as a puzzle, at 100 % and
// 200 %, beside libjpeg-turbo's own decode at the same scale, the floor. Then the worst files of up to
// 1 MiB it can build, each beside an intact file of the same format and claimed size.
#include "decoderprocess.h"
#include "encodedpictures.h"
#include "grid.h"
#include "heifwriter.h"
#include "hostilepictures.h"
#include "phonepictures.h"
#include "picturefile.h"
#include "pngwriter.h"
#include "squarescaler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <csetjmp>
#include <cstddef>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The least picture of the classic board, whose squares the figures are of.
constexpr int kLeast = Grid::classic().leastPictureSide();

// A field of /proc/self/status, in MiB. VmHWM, unlike getrusage's peak, belongs to this process
// image alone: it does not carry over the peak of the parent that forked it.
double statusMiB(const char *field)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    char line[256];
    double kib = 0;
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0) {
            kib = std::atof(line + std::strlen(field) + 1);
            break;
        }
    }
    if (status)
        std::fclose(status);
    return kib / 1024;
}

double residentMiB() { return statusMiB("VmRSS"); }
double peakMiB() { return statusMiB("VmHWM"); }

// One measure, in a process of its own so that its peak memory is its own: the time, the memory above
// the process before it, and the peak.
struct Measure
{
    double ms = 0;
    double grew = 0;
    double peak = 0;
};

void report(const Measure &m, bool ok)
{
    std::printf("%.2f %.2f %.2f %s\n", m.ms, m.grew, m.peak, ok ? "ok" : "refused");
}

// libheif or libwebp decoding the whole picture into pixels, and nothing more: the floor for a phone's
// picture, whose libraries give no reduced decode the game could use (WebP's is the game's own).
int decodePhoneFloor(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    const QByteArray data = file.readAll();
    bool ok = false;
    if (data.mid(8, 4) == "WEBP") {
        int width = 0, height = 0;
        uint8_t *pixels = WebPDecodeBGRA(reinterpret_cast<const uint8_t *>(data.constData()), std::size_t(data.size()),
                                         &width, &height);
        ok = pixels != nullptr;
        WebPFree(pixels);
    } else {
        heif_context *context = heif_context_alloc();
        heif_image_handle *handle = nullptr;
        heif_image *image = nullptr;
        ok = heif_context_read_from_memory_without_copy(context, data.constData(), std::size_t(data.size()), nullptr)
                                .code
                        == heif_error_Ok
                && heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok
                && heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code
                        == heif_error_Ok;
        heif_image_release(image);
        heif_image_handle_release(handle);
        heif_context_free(context);
    }
    const Measure m{clock.nsecsElapsed() / 1e6, peakMiB() - before, peakMiB()};
    std::printf("%.2f %.2f %.2f %s\n", m.ms, m.grew, m.peak, ok ? "ok" : "failed");
    return ok ? 0 : 1;
}

// libjpeg-turbo decoding every row at the scale the game picks for a square of side pixels, into
// nowhere: what no reader of the file can do in less. Its scale, M/8, is printed after the measure.
int decodeFloor(const char *path, int side)
{
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return 1;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    const int least = SquareScaler(side, kLeast).leastShortSide();
    for (unsigned eighths = 1; eighths <= 8; ++eighths) {
        cinfo.scale_num = eighths;
        cinfo.scale_denom = 8;
        jpeg_calc_output_dimensions(&cinfo);
        if (int(std::min(cinfo.output_width, cinfo.output_height)) >= least)
            break;
    }
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPLE> row(std::size_t(cinfo.output_width) * 4);
    JSAMPROW rows[] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_finish_decompress(&cinfo);
    const unsigned eighths = cinfo.scale_num;
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    const Measure m{clock.nsecsElapsed() / 1e6, peakMiB() - before, peakMiB()};
    std::printf("%.2f %.2f %.2f ok %u\n", m.ms, m.grew, m.peak, eighths);
    return 0;
}

int loadOnce(const char *path, int side)
{
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    const PictureFile picture = side > 0 ? loadSquarePicture(QByteArray(path), side, kLeast)
                                         : loadPictureFile(QByteArray(path), QSize(325, 325));
    report({clock.nsecsElapsed() / 1e6, peakMiB() - before, peakMiB()}, !picture.problem);
    return picture.problem ? 1 : 0;
}

// The same, the file read in a decoder process of its own, as the game reads a player's picture.
int loadConfinedOnce(const char *path, int side)
{
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    const PictureFile picture = readPictureConfined(gameDecoderCommand(), QByteArray(path),
                                                    {PictureRequest::Kind::Square, QSize(side, side), kLeast});
    report({clock.nsecsElapsed() / 1e6, peakMiB() - before, peakMiB()}, !picture.problem);
    return picture.problem ? 1 : 0;
}

// How far the square the game makes of a JPEG lies from the exact area average of its full decode:
// the mean difference per channel, 0 to 255.
double squareError(const QString &path, int side)
{
    const PictureFile square = loadSquarePicture(QFile::encodeName(path), side, kLeast);
    const QImage full = QImage(path).convertToFormat(QImage::Format_ARGB32);
    SquareScaler exact(side, kLeast);
    if (square.problem || full.isNull() || !exact.start({full.size()}))
        return -1;
    for (int y = 0; y < full.height(); ++y)
        exact.addRow({y, full.constScanLine(y), PixelFormat::Argb32, full.width(), 0, 1, true});
    const QImage a = square.image.convertToFormat(QImage::Format_RGB32);
    const QImage b = squareImage(exact.result(), exact.side()).convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * side * side);
}

// The median of runs of this program with the given arguments; false when one failed, or when the
// file was refused and refused is not given. extra gets whatever a run printed after its measure.
bool measure(const QStringList &arguments, int runs, Measure &median, QByteArray *extra = nullptr,
             bool *refused = nullptr)
{
    std::vector<double> times, grew, peaks;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(600000);
        const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
        if (fields.size() < 4 || (fields[3] != "ok" && !(refused && fields[3] == "refused")))
            return false;
        if (refused)
            *refused = fields[3] == "refused";
        times.push_back(fields[0].toDouble());
        grew.push_back(fields[1].toDouble());
        peaks.push_back(fields[2].toDouble());
        if (extra && fields.size() > 4)
            *extra = fields[4];
    }
    std::sort(times.begin(), times.end());
    std::sort(grew.begin(), grew.end());
    std::sort(peaks.begin(), peaks.end());
    const std::size_t middle = std::size_t(runs / 2);
    median = {times[middle], grew[middle], peaks[middle]};
    return true;
}

bool medianOfFive(const QStringList &arguments, Measure &median, QByteArray *extra = nullptr, bool *refused = nullptr)
{
    return measure(arguments, 5, median, extra, refused);
}

enum class Kind { Baseline, Progressive, Png, Gif };

bool writePicture(const QString &path, QSize size, Kind kind)
{
    switch (kind) {
    case Kind::Baseline:
    case Kind::Progressive: return writePhoto(path, size, kind == Kind::Progressive);
    case Kind::Png: return writeLargePng(path, size);
    case Kind::Gif: {
        QFile file(path);
        const QByteArray data = gif(testCard(size));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }
    }
    return false;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A photo's worth of detail, as a codec meets it: gradients, bands and a texture.
QImage patternedPhoto(QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb((x / 7 + y / 13) & 0xff, (x * y / 4096 + (x ^ y) % 17) & 0xff, (y / 5) & 0xff);
    }
    return photo;
}

// A 12-megapixel photo as a phone or the web saves it, opened as a puzzle at 100 % and 200 %, beside
// its library's own whole decode.
bool phonePictures(const QTemporaryDir &dir)
{
    const QImage photo = patternedPhoto(QSize(4000, 3000));
    struct Phone
    {
        const char *what;
        QByteArray file;
    };
    // As phones save their photos: a grid of 512-pixel HEVC tiles, turned by a quarter.
    const Phone phones[] = {{"12-megapixel phone-style HEIC grid (4032 x 3024, 512-pixel tiles, turned)",
                             phoneGridHeic(patternedPhoto(QSize(4032, 3024)), 512, 6)},
                            {"48-megapixel phone-style HEIC grid (8064 x 6048, 512-pixel tiles, turned)",
                             phoneGridHeic(patternedPhoto(QSize(8064, 6048)), 512, 6)},
                            {"50-megapixel phone-style HEIC grid (8160 x 6120, 512-pixel tiles, turned)",
                             phoneGridHeic(patternedPhoto(QSize(8160, 6120)), 512, 6)},
                            {"12-megapixel phone-style AVIF grid (4032 x 3024, 512-pixel tiles, turned)",
                             phoneGridHeic(patternedPhoto(QSize(4032, 3024)), 512, 6, HeifCodec::Av1)},
                            {"12-megapixel HEIC", heifPicture(photo, HeifCodec::Hevc)},
                            {"12-megapixel AVIF", heifPicture(photo, HeifCodec::Av1)},
                            {"12-megapixel WebP", webpPicture(photo)}};
    for (const Phone &phone : phones) {
        const QString path = dir.filePath(QStringLiteral("phone"));
        if (phone.file.isEmpty() || !writeFile(path, phone.file))
            return false;
        Measure floor;
        if (!medianOfFive({QStringLiteral("--phone-floor"), path}, floor))
            return false;
        std::printf("a %s (%lld KiB), its library's whole decode: %.0f ms, %.1f MiB\n", phone.what,
                    qlonglong(phone.file.size() / 1024), floor.ms, floor.grew);
        for (const int side : {325, 650}) {
            Measure m;
            if (!medianOfFive({QStringLiteral("--load"), path, QString::number(side)}, m))
                return false;
            std::printf("  open it as a puzzle at %d %%: %.0f ms, %.1f MiB above the process, peak %.1f MiB (%.2f x "
                        "the whole decode's time)\n",
                        side / 325 * 100, m.ms, m.grew, m.peak, m.ms / floor.ms);
        }
    }
    return true;
}

// What a decoder process of its own adds to a player's photo (starting it, its confinement, the square
// brought back): the same 12-megapixel photo opened as a puzzle at 100 %, read in the process that
// asks and in a decoder process, each asked by a fresh process, 9 runs each taken in turn, the median
// time of each with the memory of that run, and the median of the turns' differences.
bool decoderProcessCost(const QTemporaryDir &dir)
{
    const QImage photo = patternedPhoto(QSize(4032, 3024));
    const QString path = dir.filePath(QStringLiteral("photo"));
    struct Format
    {
        const char *what;
        QByteArray file;
    };
    const Format formats[] = {{"JPEG", encoded(photo, "JPEG")},
                              {"PNG", encoded(photo, "PNG")},
                              {"GIF, 2000 x 1500", gif(photo.scaled(2000, 1500))},
                              {"HEIC", heifPicture(photo, HeifCodec::Hevc)},
                              {"AVIF", heifPicture(photo, HeifCodec::Av1)},
                              {"WebP", webpPicture(photo)}};
    std::printf("the decoder process's own cost, a 12-megapixel photo opened as a puzzle at 100 %%, median of 9:\n");
    for (const Format &format : formats) {
        if (format.file.isEmpty() || !writeFile(path, format.file))
            return false;
        // Turn about, so that the machine's drift falls on both alike.
        std::vector<Measure> hereRuns, confinedRuns;
        for (int run = 0; run < 9; ++run) {
            Measure here, confined;
            if (!measure({QStringLiteral("--load"), path, QStringLiteral("325")}, 1, here)
                || !measure({QStringLiteral("--load-confined"), path, QStringLiteral("325")}, 1, confined))
                return false;
            hereRuns.push_back(here);
            confinedRuns.push_back(confined);
        }
        const auto median = [](std::vector<Measure> runs) {
            std::sort(runs.begin(), runs.end(), [](const Measure &a, const Measure &b) { return a.ms < b.ms; });
            return runs[runs.size() / 2];
        };
        const Measure here = median(hereRuns);
        const Measure confined = median(confinedRuns);
        // The cost as the median of each turn's difference: a decode of a second drifts by more
        // between turns than the process costs, and a turn's two runs drift alike.
        std::vector<double> costs;
        for (std::size_t run = 0; run < hereRuns.size(); ++run)
            costs.push_back(confinedRuns[run].ms - hereRuns[run].ms);
        std::sort(costs.begin(), costs.end());
        std::printf("  %s (%lld KiB): %.1f ms in the process that asks, %.1f ms in a decoder process: %+.1f ms a "
                    "turn; %.1f MiB above the asking process, %.1f MiB\n",
                    format.what, qlonglong(format.file.size() / 1024), here.ms, confined.ms, costs[costs.size() / 2],
                    here.grew, confined.grew);
    }
    return true;
}

// The worst files of up to 1 MiB, each loaded as a board's corner and as a puzzle at 100 %, beside an
// intact file of the same format and claimed size: what a player may wait for any file.
bool worstFiles(const QTemporaryDir &dir)
{
    const QList<JpegScan> plain{{0, 0, 0, 0}, {1, 63, 0, 1}, {1, 63, 1, 0}};
    const qsizetype perRepeat = repeatedRefinementJpeg(2).size() - repeatedRefinementJpeg(1).size();
    const int repeats = int((1024 * 1024 - repeatedRefinementJpeg(0).size()) / perRepeat);
    QList<JpegScan> sixScans{{0, 0, 0, 1}, {1, 5, 0, 2}, {6, 63, 0, 2}, {1, 63, 2, 1}, {0, 0, 1, 0}, {1, 63, 1, 0}};
    struct Worst
    {
        const char *what;
        QByteArray file;
        const char *intactWhat;
        QByteArray intact;
    };
    const Worst worst[] = {
            {"JPEG 4096 x 4096, its AC bands sent again and again", repeatedRefinementJpeg(repeats), "sent once",
             greyProgressiveJpeg({4096, 4096}, plain)},
            {"JPEG 10000 x 10000 in 100 scans, past the scans' budget", jpegOfScans(100, {10000, 10000}),
             "in libjpeg's 6 scans for grey", greyProgressiveJpeg({10000, 10000}, sixScans)},
            {"GIF 10000 x 10000, two frames LZW-packed, the most pixels the game takes", lzwBombGif({10000, 10000}, 2),
             "one frame", lzwBombGif({10000, 10000}, 1)},
            {"GIF 10000 x 10000, three such frames", lzwBombGif({10000, 10000}, 3), "one frame",
             lzwBombGif({10000, 10000}, 1)},
            {"PNG 32 x 32 with 15 MiB of compressed text", pngWithText(15 * 1024 * 1024), "without", pngWithText(0)},
            {"PNG 10000 x 10000 of 16-bit RGBA, compressed as far as zlib goes",
             zeroPng({10000, 10000}),
             "the same: an intact file",
             {}},
    };
    std::printf("the worst files of up to 1 MiB, median of 5 (an intact file of the same format and size beside):\n");
    for (const Worst &w : worst) {
        const QString path = dir.filePath(QStringLiteral("worst"));
        const QString intactPath = dir.filePath(QStringLiteral("intact"));
        if (w.file.size() > 1024 * 1024 || !writeFile(path, w.file) || !writeFile(intactPath, w.intact))
            return false;
        std::printf("  %s (%lld KiB):\n", w.what, qlonglong(w.file.size() / 1024));
        for (const int side : {0, 325}) {
            Measure m, intact;
            bool refused = false, intactRefused = false;
            if (!medianOfFive({QStringLiteral("--load"), path, QString::number(side)}, m, nullptr, &refused))
                return false;
            std::printf("    %s: %.0f ms, %.1f MiB, %s", side ? "as a puzzle at 100 %" : "as a board's corner", m.ms,
                        m.grew, refused ? "refused" : "shown");
            if (!w.intact.isEmpty()
                && medianOfFive({QStringLiteral("--load"), intactPath, QString::number(side)}, intact, nullptr,
                                &intactRefused))
                std::printf("; %s: %.0f ms, %.1f MiB", w.intactWhat, intact.ms, intact.grew);
            std::printf("\n");
        }
    }
    // What libjpeg-turbo alone makes of a file whose bands are sent again: the time the game took
    // before it watched the scans.
    const QString issueFile = dir.filePath(QStringLiteral("repeated"));
    Measure before;
    if (writeFile(issueFile, repeatedRefinementJpeg(494))
        && medianOfFive({QStringLiteral("--floor"), issueFile, QStringLiteral("65535")}, before))
        std::printf("  libjpeg-turbo alone on the same JPEG with its bands sent 494 times (%lld KiB): %.0f ms\n",
                    qlonglong(QFileInfo(issueFile).size() / 1024), before.ms);
    return true;
}

// Files far past 1 MiB, each the most of its kind: a row, a column and scans of 100 megapixels, and
// thousands of marker segments. One run each, as a board's corner and as a puzzle at 100 %.
bool largeWorstFiles(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("large"));
    const auto png = [&](QSize size, int colourType, int depth) {
        return writePngFile(path, {.size = size, .colourType = colourType, .depth = depth, .libpngLimits = false},
                            [](int, std::vector<png_byte> &) {});
    };
    const auto file = [&](const QByteArray &content) { return writeFile(path, content); };
    const auto app1Segments = [&](int count) {
        QByteArray segment("\xFF\xE1\xFF\xFF"
                           "Exif\0\0",
                           10);
        segment.append(QByteArray(0xFFFF - 8, 'x'));
        QByteArray jpeg = encoded(testCard(QSize(640, 480)), "JPEG");
        QByteArray segments;
        segments.reserve(segment.size() * count);
        for (int i = 0; i < count; ++i)
            segments += segment;
        return jpeg.insert(2, segments);
    };
    struct Large
    {
        const char *what;
        std::function<bool()> write;
    };
    const Large large[] = {
            {"PNG 100,000,000 x 1 of grey",
             [&] {
                 return png({100'000'000, 1}, PNG_COLOR_TYPE_GRAY, 8);
             }},
            {"PNG 100,000,000 x 1 of 16-bit RGBA",
             [&] {
                 return png({100'000'000, 1}, PNG_COLOR_TYPE_RGB_ALPHA, 16);
             }},
            {"PNG 1 x 100,000,000 of grey",
             [&] {
                 return png({1, 100'000'000}, PNG_COLOR_TYPE_GRAY, 8);
             }},
            {"PNG 1 x 1,048,576 of grey, the tallest the game takes",
             [&] {
                 return png({1, 1 << 20}, PNG_COLOR_TYPE_GRAY, 8);
             }},
            {"PNG 25 x 4,000,000 of grey",
             [&] {
                 return png({25, 4'000'000}, PNG_COLOR_TYPE_GRAY, 8);
             }},
            {"JPEG 10000 x 10000 of noise, 4:4:4 progressive in 100 scans",
             [&] {
                 QImage noise(10000, 10000, QImage::Format_RGB32);
                 for (int y = 0; y < noise.height(); ++y)
                     for (int x = 0; x < noise.width(); ++x)
                         noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 0xff, (x * y) & 0xff, (x ^ y) & 0xff));
                 return file(progressiveJpegOfScans(noise, 100));
             }},
            {"JPEG 10000 x 10000 of grey noise, 12 scans each a whole pass refined bit by bit, the most the game takes",
             [&] {
                 return file(noisyProgressiveJpeg({10000, 10000}, heaviestScans(12)));
             }},
            {"JPEG 10000 x 10000 of grey noise in 13 such scans",
             [&] {
                 return file(noisyProgressiveJpeg({10000, 10000}, heaviestScans(13)));
             }},
            {"JPEG of 640 x 480 behind 3,000 APP1 segments of 64 KiB", [&] { return file(app1Segments(3000)); }},
    };
    std::printf("the largest worst files, one run each:\n");
    for (const Large &l : large) {
        if (!l.write())
            return false;
        std::printf("  %s (%lld MiB):\n", l.what, qlonglong(QFileInfo(path).size() >> 20));
        for (const int side : {0, 325}) {
            Measure m;
            bool refused = false;
            if (!measure({QStringLiteral("--load"), path, QString::number(side)}, 1, m, nullptr, &refused))
                return false;
            std::printf("    %s: %.0f ms, %.1f MiB above the process, %s\n",
                        side ? "as a puzzle at 100 %" : "as a board's corner", m.ms, m.grew,
                        refused ? "refused" : "shown");
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--load") == 0)
        return loadOnce(argv[2], std::atoi(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--load-confined") == 0)
        return loadConfinedOnce(argv[2], std::atoi(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--floor") == 0)
        return decodeFloor(argv[2], std::atoi(argv[3]));
    if (argc == 3 && qstrcmp(argv[1], "--phone-floor") == 0)
        return decodePhoneFloor(argv[2]);

    QCoreApplication app(argc, argv);
    // The photos' full decodes, which the sharpness lines compare with, are larger than Qt's default.
    QImageReader::setAllocationLimit(1024);
    QTemporaryDir dir;
    // The worst files alone, or the decoder process's cost alone.
    if (argc == 2 && qstrcmp(argv[1], "--worst") == 0)
        return worstFiles(dir) && largeWorstFiles(dir) ? 0 : 1;
    if (argc == 2 && qstrcmp(argv[1], "--decoder-process") == 0)
        return decoderProcessCost(dir) ? 0 : 1;
    if (argc == 2 && qstrcmp(argv[1], "--phones") == 0)
        return phonePictures(dir) ? 0 : 1;
    struct Photo
    {
        const char *what;
        QSize size;
        Kind kind;
    };
    for (const Photo &photo : {Photo{"20-megapixel baseline photo", QSize(5472, 3648), Kind::Baseline},
                               Photo{"48-megapixel progressive photo", QSize(8000, 6000), Kind::Progressive},
                               Photo{"100-megapixel PNG", QSize(10000, 10000), Kind::Png},
                               Photo{"4000 x 3000 GIF", QSize(4000, 3000), Kind::Gif}}) {
        const QString path = dir.filePath(QStringLiteral("photo"));
        if (!writePicture(path, photo.size, photo.kind))
            return 1;
        Measure m;
        if (photo.kind == Kind::Gif)
            std::printf("a %s (%d x %d):\n", photo.what, photo.size.width(), photo.size.height());
        else {
            if (!medianOfFive({QStringLiteral("--load"), path, QStringLiteral("0")}, m)) {
                std::printf("%s: not loaded\n", photo.what);
                return 1;
            }
            std::printf("load a %s (%d x %d): %.0f ms, %.1f MiB above the process before it (peak %.1f MiB), median of "
                        "5\n",
                        photo.what, photo.size.width(), photo.size.height(), m.ms, m.grew, m.peak);
        }
        // As a puzzle, at 100 % and 200 %: a square of 325 and of 650 pixels a side.
        for (const int side : {325, 650}) {
            if (!medianOfFive({QStringLiteral("--load"), path, QString::number(side)}, m)) {
                std::printf("%s: not opened as a puzzle\n", photo.what);
                return 1;
            }
            std::printf("  open it as a puzzle at %d %%: %.0f ms, %.1f MiB above the process", side / 325 * 100, m.ms,
                        m.grew);
            Measure floor;
            QByteArray eighths;
            if (photo.kind == Kind::Baseline || photo.kind == Kind::Progressive) {
                if (medianOfFive({QStringLiteral("--floor"), path, QString::number(side)}, floor, &eighths))
                    std::printf("; libjpeg-turbo alone at scale %s/8: %.0f ms, %.1f MiB (%.2f x its time)",
                                eighths.constData(), floor.ms, floor.grew, m.ms / floor.ms);
            }
            std::printf("\n");
        }
        if (photo.kind == Kind::Baseline || photo.kind == Kind::Progressive)
            std::printf("  its square's mean difference from the exact area average of its full decode: %.2f at "
                        "100 %%, %.2f at 150 %%, %.2f at 200 %%\n",
                        squareError(path, 325), squareError(path, 488), squareError(path, 650));
    }
    return phonePictures(dir) && decoderProcessCost(dir) && worstFiles(dir) && largeWorstFiles(dir) ? 0 : 1;
}
