// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "boardpictures.h"
#include "buildinfo.h"
#include "words.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

StartRequest refuse(const QString &what)
{
    std::fprintf(stderr, "trevalo: %s\n%s", qUtf8Printable(what), Terminal::kUsage);
    return {.exitStatus = 2};
}

// The argument as the file system's bytes: the text the parser gives may have lost bytes of a name
// that is not valid in the locale's encoding.
QByteArray argumentBytes(const QString &argument, int argc, char *argv[])
{
    // Each raw argument is decoded and compared with the parser's text, skipping the program's
    // name at 0. Where two names decode to the same text, the first one given is taken.
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == argument)
            return QByteArray(argv[i]);
    return QFile::encodeName(argument);
}

} // namespace

StartRequest readArguments(int argc, char *argv[])
{
    if (argc < 2)
        return {};
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(Shown::kProgramTitle);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTrevaloVersion));
    QCommandLineParser parser;
    parser.setApplicationDescription(Terminal::description(QString::fromLatin1(pictureFileName(BoardPicture::A)),
                                                           QString::fromLatin1(pictureFileName(BoardPicture::B))));
    parser.addPositionalArgument(QStringLiteral("picture"), Terminal::kPictureArgument, QStringLiteral("[picture]"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption service(QStringLiteral("dbus-service"), Terminal::kServiceOption);
    parser.addOption(service);
    const QCommandLineOption size(QStringLiteral("size"), Terminal::kSizeOption, QStringLiteral("N"));
    parser.addOption(size);
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    const QStringList pictures = parser.positionalArguments();
    if (pictures.size() > 1)
        return refuse(Terminal::tooManyPictures(pictures));
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return {.exitStatus = 0};
    }
    if (parser.isSet(version)) {
        std::printf("trevalo %s\n", kTrevaloVersion);
        return {.exitStatus = 0};
    }
    std::optional<Grid> grid;
    if (parser.isSet(size)) {
        bool number = false;
        const QString columns = parser.value(size);
        grid = Grid::ofColumns(columns.toInt(&number));
        if (!number || !grid)
            return refuse(Terminal::sizeRefused(columns));
    }
    if (parser.isSet(service)) {
        if (!pictures.isEmpty())
            return refuse(Terminal::kServiceTakesNoPicture);
        if (grid)
            return refuse(Terminal::kServiceTakesNoSize);
        return {.busActivated = true};
    }
    if (pictures.isEmpty() && !grid)
        return refuse(Terminal::kNothingToDo);
    return {.picture = pictures.isEmpty() ? QByteArray() : argumentBytes(pictures.constFirst(), argc, argv),
            .size = grid};
}
