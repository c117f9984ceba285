// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "boardpictures.h"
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
    const QString pictureFiles[] = {QString::fromLatin1(pictureFileName(BoardPicture::A)),
                                    QString::fromLatin1(pictureFileName(BoardPicture::B))};
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Trevalo, a picture puzzle: put a picture cut into 25 tiles back together.\n"
                           "Started without arguments, it opens its menu; the pictures are %1 and\n"
                           "%2 in the folder that holds the game.")
                    .arg(pictureFiles[0], pictureFiles[1]));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(
                QStringLiteral("takes no file or other argument: '%1' (the pictures are %2 and %3 beside the game)")
                        .arg(parser.positionalArguments().constFirst(), pictureFiles[0], pictureFiles[1]));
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
