// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefilereport.h"

#include "executablefolder.h"
#include "picturefile.h"
#include "words.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>

#include <cstdio>

namespace {

QPointer<QMessageBox> shownReport;
bool reportReplaced = false;

// A path at most this wide in a message box, in its own font: a line of a box of ordinary width.
constexpr int kPathLinePixels = 480;

// The path on one line of the box: its middle left out where it would not fit, so that both where the
// file lies and its name show, and a path of thousands of characters costs the box nothing to lay out.
QString pathOnOneLine(const QByteArray &path)
{
    return QFontMetrics(QApplication::font("QMessageBox"))
            .elidedText(shownPath(path), Qt::ElideMiddle, kPathLinePixels);
}

} // namespace

ReportClosed reportBadPictureFile(const QByteArray &path, const PictureProblem &problem)
{
    const QString text = Shown::pictureError(shownPath(path), Shown::pictureProblem(problem));
    std::fprintf(stderr, "trevalo: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
    return showBadPictureFile(path, problem);
}

ReportClosed showBadPictureFile(const QByteArray &path, const PictureProblem &problem)
{
    const QString text = Shown::pictureError(pathOnOneLine(path), Shown::pictureProblem(problem));
    QMessageBox box(QMessageBox::Critical, Shown::kProgramTitle, text, QMessageBox::Ok);
    shownReport = &box;
    reportReplaced = false;
    box.exec();
    shownReport = nullptr;
    return reportReplaced ? ReportClosed::Replaced : ReportClosed::ByPlayer;
}

bool replaceBadPictureReport()
{
    if (!shownReport)
        return false;
    reportReplaced = true;
    shownReport->done(QMessageBox::Ok);
    return true;
}
