// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the player that a board's picture file cannot be shown, and why.
#pragma once

#include <QByteArray>

struct PictureProblem;

// Writes "trevalo: Impossibile caricare l'immagine ..." to standard error and shows the same words in
// a message box, returning once the player has closed it.
void reportBadPictureFile(const QByteArray &path, const PictureProblem &problem);
