// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long the game takes to show its menu and to open a board, drawn offscreen, and its peak memory.
#include "boardwindow.h"
#include "form5.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Needs at least one value, as an empty vector would be read out of bounds. It sorts its own copy;
// with 15 values it returns index 7, the eighth smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before the application object exists, because QApplication picks its platform plugin
    // while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer appClock;
    appClock.start();
    QApplication app(argc, argv);
    std::printf("application object:      %7.2f ms\n", appClock.nsecsElapsed() / 1e6);

    std::vector<double> menuTimes, boardTimes;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer clock;
        clock.start();
        Form5 menu(QByteArrayLiteral(TREVALO_SAMPLES));
        menu.show();
        // Showing leaves events queued; handling them here brings the first layout and paint into
        // the measured time.
        QCoreApplication::processEvents();
        menuTimes.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        menu.Command2()->click();
        QCoreApplication::processEvents();
        boardTimes.push_back(clock.nsecsElapsed() / 1e6);
        // Checked after the clock is read; a click that opened no board ends the run with status 1
        // and no medians.
        if (!menu.board())
            return 1;
    }
    std::printf("menu shown (median of 15):   %7.2f ms\n", median(menuTimes));
    std::printf("board opened with its picture file (median of 15): %7.2f ms\n", median(boardTimes));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 51200 prints as 50.0; the peak spans all the runs.
    std::printf("peak resident memory:    %7.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
