// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "buildinfo.h"
#include "look.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const char kUsage[] = "usage: trevalo [-h | --help] [-v | --version]\n";

int refuse(const QString &what)
{
    std::fprintf(stderr, "trevalo: %s\n%s", qUtf8Printable(what), kUsage);
    return 2;
}

} // namespace

int answerArguments(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(Look::kProgramTitle);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTrevaloVersion));
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Trevalo, a picture puzzle: put a picture cut into 25 tiles back together.\n"
                           "Started without arguments, it opens its menu; the pictures are IMM1.JPG and\n"
                           "IMMB1.JPG in the folder that holds the game."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("takes no file or other argument: '%1' (the pictures are IMM1.JPG and IMMB1.JPG beside the game)")
                              .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("trevalo %s\n", kTrevaloVersion);
        return 0;
    }
    return refuse(QStringLiteral("nothing to do with these arguments"));
}
