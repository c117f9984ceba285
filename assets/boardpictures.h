// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The boards' two pictures by name: the file each board reads from the game's folder, and the
// built-in picture each of its tiles shows.
#pragma once

#include "buildinfo.h"
#include "grid.h"

#include <QLatin1Char>
#include <QString>

enum class BoardPicture { A, B };

// The picture file a board reads from the game's own folder, as CMakeLists.txt names it.
inline const char *pictureFileName(BoardPicture picture)
{
    return picture == BoardPicture::A ? kPictureFileA : kPictureFileB;
}

// The built-in picture that tile number shows, named as in assets/ ("pictureA/tile01.jpg"); the
// gap tile shows the emblem on both boards.
inline QString tileAsset(BoardPicture picture, int number)
{
    if (number == Grid::classic().gapTile())
        return QStringLiteral("emblem.jpg");
    return QStringLiteral("picture%1/tile%2.jpg")
            .arg(picture == BoardPicture::A ? QLatin1Char('A') : QLatin1Char('B'))
            .arg(number, 2, 10, QLatin1Char('0'));
}
