// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include <QPushButton>

namespace {

QFont boldFont(const QStringList &families, qreal points)
{
    QFont font;
    // Order matters: Qt tries the families from first to last, so the preferred face must lead and
    // its substitute follow.
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

QFont Look::serifBold(qreal points)
{
    return boldFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, points);
}

QFont Look::gothicBold(qreal points)
{
    return boldFont({QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic")}, points);
}

void Look::setButtonColour(QPushButton *button, const QColor &colour)
{
    // Starting from the button's current palette keeps its text and other roles as they were;
    // setColor without a colour group changes Button for the active, inactive and disabled states
    // alike.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}
