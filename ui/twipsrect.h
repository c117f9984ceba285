// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle in twips, the unit every window and control is laid out in, and its size on screen.
#pragma once

#include "geometry.h"

#include <QRect>

struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;

    QRect pixels() const
    {
        return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height));
    }
};
