// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long loading a camera-sized picture file takes, and how much memory it needs on top.
#include "encodedpictures.h"
#include "picturefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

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

// A photo-like picture: smooth gradients with fine detail, so it compresses as photos do.
bool writePhoto(const QString &path, QSize size, bool progressive)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x / 7 + y / 13) & 0xff, (x * y / 4096 + (x ^ y) % 17) & 0xff, (y / 5) & 0xff);
    }
    QImageWriter writer(path, "JPEG");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image);
}

// Runs in a process of its own, so that its peak memory is its own.
int loadOnce(const char *path)
{
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    const PictureFile picture = loadPictureFile(QByteArray(path), QSize(325, 325));
    const double ms = clock.nsecsElapsed() / 1e6;
    std::printf("%.1f %.1f %.1f %s\n", ms, peakMiB() - before, peakMiB(), picture.problem.isEmpty() ? "ok" : "refused");
    return picture.problem.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--load") == 0)
        return loadOnce(argv[2]);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    enum class Kind { Baseline, Progressive, Png };
    struct Photo
    {
        const char *what;
        QSize size;
        Kind kind;
    };
    for (const Photo &photo : {Photo{"20-megapixel baseline photo", QSize(5472, 3648), Kind::Baseline},
                               Photo{"48-megapixel progressive photo", QSize(8000, 6000), Kind::Progressive},
                               Photo{"100-megapixel PNG", QSize(10000, 10000), Kind::Png}}) {
        const QString path = dir.filePath(QStringLiteral("IMM1.JPG"));
        const bool written = photo.kind == Kind::Png ? writeLargePng(path, photo.size)
                                                     : writePhoto(path, photo.size, photo.kind == Kind::Progressive);
        if (!written)
            return 1;
        std::vector<double> times, extra, peaks;
        for (int run = 0; run < 5; ++run) {
            QProcess load;
            load.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load"), path});
            load.waitForFinished(60000);
            double ms = 0, grew = 0, peak = 0;
            char verdict[16] = {};
            if (std::sscanf(load.readAllStandardOutput().constData(), "%lf %lf %lf %15s", &ms, &grew, &peak, verdict)
                        != 4
                || qstrcmp(verdict, "ok") != 0) {
                std::printf("%s: not loaded\n", photo.what);
                return 1;
            }
            times.push_back(ms);
            extra.push_back(grew);
            peaks.push_back(peak);
        }
        std::sort(times.begin(), times.end());
        std::sort(extra.begin(), extra.end());
        std::sort(peaks.begin(), peaks.end());
        std::printf("load a %s (%d x %d): %.0f ms, %.1f MiB above the process before it (peak %.1f MiB), median of 5\n",
                    photo.what, photo.size.width(), photo.size.height(), times[2], extra[2], peaks[2]);
    }
    return 0;
}
