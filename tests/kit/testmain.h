// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// QTEST_MAIN for the suites whose menu reads players' pictures, at 96 dots per inch: the menu starts
// the decoder program that lies beside the suite, as it does beside the game. The game's settings
// are kept in a folder of the run's own, never the user's.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#define TREVALO_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        const QTemporaryDir settings;                                                                                  \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));                                                \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
