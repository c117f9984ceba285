// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

Form1::Form1(Companions &companions, RandomSource &random, QWidget *parent)
    : BoardWindow(BoardPicture::A, companions, random, parent)
{
    setObjectName(QStringLiteral("Form1"));
}
