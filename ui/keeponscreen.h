// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows that a window manager cannot take from the player: minimised ones come back, and some refuse to close.
#pragma once

class QWidget;

enum class CloseRequest { Honoured, Refused };
enum class WhenRestored { StaysBehind, TakesFocus };

// No window of the game has a taskbar button, so one that a window manager minimises despite the
// hints could never be found again: it is put back at once, and a window the player types into
// (the menu, the board, the score box) takes the keyboard back with it. A window whose close
// requests are refused stays until the program ends.
void keepOnScreen(QWidget *window, CloseRequest closeRequest, WhenRestored whenRestored = WhenRestored::StaysBehind);
