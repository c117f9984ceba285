// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each tile shows: its slice of the board's picture (the emblem on the gap tile) and its background colour.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

enum class BoardPicture { A, B };

// The resource holding tile number's image.
QString tileImagePath(BoardPicture picture, int number);

// The tile's image, decoded once and kept: the menu has both boards' tiles decoded while it waits
// for a click, so that opening a board decodes nothing.
QPixmap tileImage(BoardPicture picture, int number);

// Decodes the next tile image not yet decoded, of either board; false once all are.
bool decodeNextTileImage();

// The tile's own colour, seen only where its image leaves the box uncovered.
QColor tileBackground(int number);
