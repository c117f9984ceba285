// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// QTEST_MAIN for the suites whose menu reads players' pictures: the suite's program is also the
// decoder process the menu starts, as the game is for itself.
#pragma once

#include "decoderprocess.h"

#include <QApplication>
#include <QTest>

#define TREVALO_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        if (const std::optional<int> status = runAsPictureDecoder(argc, argv))                                         \
            return *status;                                                                                            \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
