// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board window 1: the board cut from picture A.
#pragma once

#include "boardwindow.h"

class Form1 : public BoardWindow
{
    Q_OBJECT

public:
    Form1(Companions &companions, RandomSource &random, QWidget *parent = nullptr);
};
