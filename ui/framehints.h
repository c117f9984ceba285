// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame every Trevalo window wears: fixed size, no minimise or maximise, no taskbar button.
#pragma once

class QWidget;
class QRect;
class QSize;
struct TwipsRect;

enum class TitleBar { WithCaption, None };

// Sets the window's flags and fixes its client size. Call it once, while building the window.
void setFixedFrame(QWidget *window, TitleBar titleBar, QSize clientPixels);

// As above, and puts the client area at its fixed place on screen.
void setFixedFrame(QWidget *window, TitleBar titleBar, const QRect &clientPixels);
void setFixedFrame(QWidget *window, TitleBar titleBar, const TwipsRect &clientArea);
