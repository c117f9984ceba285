// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each tile shows: its slice of the board's picture (the emblem on the gap tile) and its background colour.
#pragma once

#include "boardpictures.h"

#include <QColor>
#include <QPixmap>
#include <QString>

// The tile's image for a screen of device pixel ratio dpr, shown from the game's own memory.
QPixmap tileImage(BoardPicture picture, int number, qreal dpr);

// The tile's own colour, seen only where its image leaves the box uncovered.
QColor tileBackground(int number);
