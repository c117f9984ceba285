// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a picture of one's own to play: the standard file dialog, showing the kinds the game reads.
#pragma once

#include <QByteArray>

class QWidget;

// Asks for a picture file; its path as the file system's bytes, or empty when the player cancels. The
// dialog opens in the folder the last picture of this run came from, else in the desktop's Pictures
// folder.
QByteArray askForPicture(QWidget *parent);

// Where a picture the player chose came from, however chosen: the next dialog opens there.
void rememberPictureFolder(const QByteArray &path);
