// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's colours and icons, each given once, and its fonts (fonts.h).
#pragma once

#include "fonts.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QPushButton;

namespace Look {
inline const QColor kRed(255, 0, 0);      // the two command buttons
inline const QColor kGreen(0, 255, 0);    // the counter's digits
inline const QColor kFocusOuter(0, 0, 0); // the keyboard's frame on a tile: dark and light, seen on any picture
inline const QColor kFocusInner(255, 255, 0);
inline const QColor kHintOuter(255, 0, 255); // the same frame on the hinted tile, in a colour that stands out
inline const QColor kHintInner(255, 255, 255);
inline const QColor kRefusedOuter(220, 0, 0); // the same frame, flashed once on a refused action
inline const QColor kRefusedInner(255, 255, 255);
// The plain panel over a paused game's windows, so that the picture cannot be studied for free.
inline const QColor kPausePanel(48, 48, 48);
inline const QColor kPauseText(255, 255, 255);
// What shows through the see-through parts of a player's picture, in its tiles and its reference window
// alike: the classic grey of the game's bevelled faces, neutral and of middle lightness, so that dark
// and light pictures both stand out against it and no tile's own colour shows through.
inline const QColor kSeeThroughBackdrop(192, 192, 192);

// The built-in icons, made once however many windows wear them. The program icon is the desktop
// icon's own drawing at 32 pixels, the image of the menu and the board, and at 16, 48 and 64 too
// for the docks and switchers that show it smaller or larger; its 32-pixel image alone is what the
// menu wears as it first shows. The reference window wears its 48 x 48 icon.
const QIcon &programIcon();
const QIcon &programIcon32();
const QIcon &referenceIcon();

// Lays out and draws text in font off screen, so that the font is found and its glyphs are ready
// before a window first needs them.
void prepareText(const QFont &font, const QString &text, qreal dpr);

// Paints the button's face in colour, whatever the desktop's button colour.
void setButtonColour(QPushButton *button, const QColor &colour);
} // namespace Look
