// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

namespace {

// Where a window's bottom edge falls on screen, as Qt places it: corner and size rounded apart.
int deviceBottom(const QRect &client, qreal dpr) { return qRound(client.top() * dpr) + qRound(client.height() * dpr); }

} // namespace

QRect Placement::referencePixels(qreal dpr)
{
    const int boardBottom = deviceBottom(kBoard.pixels(), dpr);
    const QRect reference = kReference.pixels();
    for (const int shift : {0, 1, -1}) {
        const QRect moved = reference.translated(0, shift);
        if (deviceBottom(moved, dpr) == boardBottom)
            return moved;
    }
    return reference;
}
