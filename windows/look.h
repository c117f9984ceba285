// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fonts, colours and window names, each given once.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPushButton;

namespace Look {
inline const QString kCaption = QStringLiteral("Trevalo");        // the captioned windows
inline const QString kProgramTitle = QStringLiteral("trevalo");   // the message boxes, and the program's name

inline const QColor kRed(255, 0, 0);        // the two command buttons
inline const QColor kGreen(0, 255, 0);      // the counter's digits
inline const QColor kFocusOuter(0, 0, 0);   // the keyboard's frame on a tile: dark and light, seen on any picture
inline const QColor kFocusInner(255, 255, 0);

// Bold Times New Roman, or its metric twin Liberation Serif where it is not installed.
QFont serifBold(qreal points);
// Bold Century Gothic, or URW Gothic, its free look-alike, which a plain font match would not pick.
QFont gothicBold(qreal points);

// Paints the button's face in colour, whatever the desktop's button colour.
void setButtonColour(QPushButton *button, const QColor &colour);
}
