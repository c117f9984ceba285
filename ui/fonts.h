// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fonts, given once. Header-only, so that a benchmark floor, which links nothing of the
// game's, draws in exactly the game's fonts.
#pragma once

#include <QFont>
#include <QStringList>

namespace Look {

inline QFont boldFont(const QStringList &families, qreal points)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setWeight(QFont::Bold);
    return font;
}

// Bold Times New Roman, or its metric twin Liberation Serif where it is not installed.
inline QFont serifBold(qreal points)
{
    return boldFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, points);
}
// Bold Century Gothic, or URW Gothic, its free look-alike, which a plain font match would not pick.
inline QFont gothicBold(qreal points)
{
    return boldFont({QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic")}, points);
}

inline QFont newGameFont() { return serifBold(14.25); } // the board's button
inline QFont exitFont() { return serifBold(36); }       // the menu's ESCI
inline QFont counterFont() { return gothicBold(36); }   // the counter's digits
inline QFont pauseFont() { return serifBold(14.25); }   // the panel over a paused game, as the board's button

} // namespace Look
