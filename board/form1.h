// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board window 1: the board cut from picture A, or from the player's own picture in its place.
#pragma once

#include "boardwindow.h"

class Form1 : public BoardWindow
{
    Q_OBJECT

public:
    Form1(Companions &companions, RandomSource &random, QWidget *parent = nullptr);
    // The same board, its tiles cut from the player's own picture, at any size the picture allows.
    Form1(Companions &companions, RandomSource &random, const OwnPicture &picture, QWidget *parent = nullptr);
};
