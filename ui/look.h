// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fonts, colours and window names, each given once.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QPushButton;

namespace Look {
inline const QString kCaption = QStringLiteral("Trevalo");        // the captioned windows
inline const QString kProgramTitle = QStringLiteral("trevalo");   // the message boxes, and the program's name

inline const QColor kRed(255, 0, 0);        // the two command buttons
inline const QColor kGreen(0, 255, 0);      // the counter's digits
inline const QColor kFocusOuter(0, 0, 0);   // the keyboard's frame on a tile: dark and light, seen on any picture
inline const QColor kFocusInner(255, 255, 0);

inline const QString kNewGame = QStringLiteral("NUOVA PARTITA");
inline const QString kExit = QStringLiteral("ESCI");

// Bold Times New Roman, or its metric twin Liberation Serif where it is not installed.
QFont serifBold(qreal points);
// Bold Century Gothic, or URW Gothic, its free look-alike, which a plain font match would not pick.
QFont gothicBold(qreal points);

inline QFont newGameFont() { return serifBold(14.25); }   // the board's button
inline QFont exitFont() { return serifBold(36); }         // the menu's ESCI
inline QFont counterFont() { return gothicBold(36); }     // the counter's digits

// The built-in icons, made once however many windows wear them: the 32 x 32 program icon of the
// menu and the board, the desktop icon's own drawing at that size, and the 48 x 48 one of the
// reference window. On a screen scaled above 100 % the program icon comes at 16, 48 and 64 pixels
// too, for the docks and switchers that show it larger; at 100 % the extra sizes made the menu's
// first paint measurably slower under openbox, so there it keeps the one.
const QIcon &programIcon();
const QIcon &referenceIcon();

// Lays out and draws text in font off screen, so that the font is found and its glyphs are ready
// before a window first needs them.
void prepareText(const QFont &font, const QString &text);

// Paints the button's face in colour, whatever the desktop's button colour.
void setButtonColour(QPushButton *button, const QColor &colour);
}
