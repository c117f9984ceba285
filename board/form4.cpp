// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form4.h"

Form4::Form4(Companions &companions, RandomSource &random, QWidget *parent)
    : BoardWindow(
            Grid::classic(), [](int number, qreal dpr) { return tileImage(BoardPicture::B, number, dpr); }, companions,
            random, parent)
{
    setObjectName(QStringLiteral("Form4"));
}
