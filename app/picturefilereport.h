// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the player that a board's picture file cannot be shown, and why.
#pragma once

#include <QByteArray>

struct PictureProblem;

// Writes "trevalo: Impossibile caricare l'immagine ..." to standard error and shows the same words in
// a message box, returning once the player has closed it.
// How a report's message box went: closed by the player, or by a picture handed over meanwhile.
enum class ReportClosed { ByPlayer, Replaced };

// Says why the file at path cannot be played: on standard error, and in a message box until it is closed.
ReportClosed reportBadPictureFile(const QByteArray &path, const PictureProblem &problem);

// The same report's message box alone, for a problem already said on standard error.
ReportClosed showBadPictureFile(const QByteArray &path, const PictureProblem &problem);

// Closes the report's message box, if one is up: a picture handed over takes its moment. True when one was.
bool replaceBadPictureReport();
