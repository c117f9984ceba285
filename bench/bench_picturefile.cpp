// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long loading a camera-sized picture file takes, and how much memory it needs on top: as a
// built-in board's reference picture, and as a player's own picture opened as a puzzle, at 100 % and
// 200 %, beside libjpeg-turbo's own decode at the same scale, the floor.
#include "encodedpictures.h"
#include "picturefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <csetjmp>
#include <cstddef>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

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
    for (unsigned eighths = 1; eighths <= 8; ++eighths) {
        cinfo.scale_num = eighths;
        cinfo.scale_denom = 8;
        jpeg_calc_output_dimensions(&cinfo);
        if (int(std::min(cinfo.output_width, cinfo.output_height)) >= side)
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
    const PictureFile picture =
            side > 0 ? loadSquarePicture(QByteArray(path), side) : loadPictureFile(QByteArray(path), QSize(325, 325));
    report({clock.nsecsElapsed() / 1e6, peakMiB() - before, peakMiB()}, picture.problem.isEmpty());
    return picture.problem.isEmpty() ? 0 : 1;
}

// The median of five runs of this program with the given arguments; false when one failed. extra gets
// whatever a run printed after its measure.
bool medianOfFive(const QStringList &arguments, Measure &median, QByteArray *extra = nullptr)
{
    std::vector<double> times, grew, peaks;
    for (int run = 0; run < 5; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(120000);
        const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
        if (fields.size() < 4 || fields[3] != "ok")
            return false;
        times.push_back(fields[0].toDouble());
        grew.push_back(fields[1].toDouble());
        peaks.push_back(fields[2].toDouble());
        if (extra && fields.size() > 4)
            *extra = fields[4];
    }
    std::sort(times.begin(), times.end());
    std::sort(grew.begin(), grew.end());
    std::sort(peaks.begin(), peaks.end());
    median = {times[2], grew[2], peaks[2]};
    return true;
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--load") == 0)
        return loadOnce(argv[2], std::atoi(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--floor") == 0)
        return decodeFloor(argv[2], std::atoi(argv[3]));

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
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
    }
    return 0;
}
