// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tilename.h"

#include "geometry.h"

// Builds the Italian phrase for a tile from its number and its position in twips. Dividing by the
// cell size and truncating counts from 0, so left at 2 * kCellTwips is spoken as colonna 3.
std::string tileName(int number, float left, float top)
{
    const int column = static_cast<int>(left / kCellTwips);
    const int row = static_cast<int>(top / kCellTwips);
    const bool home = left == homeLeft(number) && top == homeTop(number);
    const std::string who = number == kGapTile ? std::string("Tessera vuota") : "Tessera " + std::to_string(number);
    return who + ", riga " + std::to_string(row + 1) + ", colonna " + std::to_string(column + 1)
            + (home ? ", al suo posto" : ", fuori posto");
}
