// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2.h"

#include "accessibleroles.h"
#include "builtinpictures.h"
#include "framehints.h"
#include "keeponscreen.h"
#include "look.h"
#include "placement.h"
#include "words.h"

#include <QIcon>
#include <QPainter>

Form2::Form2(QWidget *parent)
    : QWidget(parent)
    , m_picture(builtinPixmap(QStringLiteral("reference.jpg")))
{
    setAccessibleRole(this, QAccessible::Window);
    setObjectName(QStringLiteral("Form2"));
    setWindowIcon(Look::referenceIcon());
    setFixedFrame(this, TitleBar::None, Placement::referencePixels(devicePixelRatioF()));
    keepOnScreen(this, CloseRequest::Refused);
    setAccessibleName(Spoken::kReference);
    setAccessibleDescription(Spoken::kReferenceDescription);
}

const QPixmap &Form2::Picture() const { return m_picture; }

void Form2::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void Form2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // On a screen scaled above 100 % the player's photo is enlarged smoothly, not pixel-doubled; at
    // 100 % it is drawn pixel for pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, Picture());
}
