// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board window 4: the board cut from picture B.
#pragma once

#include "boardwindow.h"

class Form4 : public BoardWindow
{
    Q_OBJECT

public:
    Form4(Companions &companions, RandomSource &random, QWidget *parent = nullptr);
};
