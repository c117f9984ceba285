// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame every Trevalo window wears: fixed size, no minimise or maximise, no taskbar button.
#pragma once

class QWidget;
class QSize;
struct TwipsRect;

enum class TitleBar { WithCaption, None };

// Sets the window's flags and fixes its client size. Call it once, while building the window.
void setFixedFrame(QWidget *window, TitleBar titleBar, QSize clientPixels);

// As above, and puts the client area at its fixed place on screen.
void setFixedFrame(QWidget *window, TitleBar titleBar, const TwipsRect &clientArea);

enum class CloseRequest { Honoured, Refused };

// No window of the game has a taskbar button, so one that a window manager minimises despite the
// hints could never be found again: it is put back at once. A window whose close requests are
// refused stays until the program ends.
void keepOnScreen(QWidget *window, CloseRequest closeRequest);

// Sends what is queued for the window system now rather than when the event loop next turns, so
// that the window manager maps new windows while the program goes on with its own work.
void sendToWindowSystem();
