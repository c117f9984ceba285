// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include "builtinpictures.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

const QIcon &Look::programIcon()
{
    static const QIcon icon = [] {
        QIcon sizes(programIcon32());
        for (const char *size : {"16", "48", "64"})
            sizes.addPixmap(builtinPixmap(QStringLiteral("icons/%1.png").arg(QLatin1String(size))));
        return sizes;
    }();
    return icon;
}

const QIcon &Look::programIcon32()
{
    static const QIcon icon(builtinPixmap(QStringLiteral("trevalo32.ico")));
    return icon;
}

const QIcon &Look::referenceIcon()
{
    static const QIcon icon(builtinPixmap(QStringLiteral("trevalo48.ico")));
    return icon;
}

void Look::prepareText(const QFont &font, const QString &text, qreal dpr)
{
    // Glyphs are kept per pixel size: drawn at the screen's ratio, they are the ones its windows use.
    QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(dpr);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(0, 0, text);
}

void Look::setButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}
