// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tilename.h"

#include "cells.h"

// Builds the Italian phrase from the cell the position falls in, raising row and column from
// 0-based to 1-based.
std::string tileName(int number, float left, float top)
{
    const int column = cellColumn(left);
    const int row = cellRow(top);
    // Compared exactly: a tile slightly off its home corner is out of place.
    const bool home = left == homeLeft(number) && top == homeTop(number);
    const std::string who = number == kGapTile ? std::string("Tessera vuota") : "Tessera " + std::to_string(number);
    return who + ", riga " + std::to_string(row + 1) + ", colonna " + std::to_string(column + 1)
            + (home ? ", al suo posto" : ", fuori posto");
}
