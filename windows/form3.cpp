// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form3.h"

#include "accessibleroles.h"
#include "builtinpictures.h"
#include "framehints.h"
#include "keeponscreen.h"
#include "look.h"
#include "numbertext.h"
#include "placement.h"
#include "words.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

Form3::Form3(QWidget *parent)
    : QWidget(parent)
    , m_background(builtinPixmap(QStringLiteral("counter.jpg"), devicePixelRatioF()))
    , m_label1(new QLabel(this))
{
    setAccessibleRole(this, QAccessible::Window);
    setObjectName(QStringLiteral("Form3"));
    setFixedFrame(this, TitleBar::None, Placement::kCounter);
    keepOnScreen(this, CloseRequest::Refused);
    setAccessibleName(Spoken::kCounter);
    setAccessibleDescription(Spoken::kCounterDescription);
    // The moves' tooltip shows on a hover while the board, not this window, has the keyboard.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(rect());
    m_label1->setFont(Look::counterFont());
    QPalette palette = m_label1->palette();
    palette.setColor(QPalette::WindowText, Look::kGreen);
    m_label1->setPalette(palette);
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setSecondsCounted(0);
    setMovesMade(0);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &Form3::Form3_Timer1_Timer);
    m_timer1.start();
}

double Form3::secondsCounted() const { return readNumber(m_label1->text().toStdString()); }

void Form3::setSecondsCounted(double seconds)
{
    const QString text = QString::fromStdString(numberText(seconds));
    m_label1->setText(text);
    fitDigits();
    // Read out, the bare digits would say nothing of what they count.
    m_label1->setAccessibleName(Spoken::secondsCounted(text));
}

void Form3::setMovesMade(int moves) { setToolTip(Spoken::movesMade(moves)); }

void Form3::setCounting(bool counting)
{
    if (counting == m_timer1.isActive())
        return; // a running counter keeps its rhythm
    if (counting)
        m_timer1.start();
    else
        m_timer1.stop();
}

namespace {

// Whether text, centred in a label room wide as the label centres it (by its advance), keeps every
// inked pixel inside it.
bool fits(const QFont &font, const QString &text, qreal room, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    const QRectF ink = metrics.tightBoundingRect(text);
    const qreal start = (room - metrics.horizontalAdvance(text)) / 2;
    return start + ink.left() >= 0 && start + ink.right() <= room;
}

} // namespace

void Form3::fitDigits()
{
    const QString text = m_label1->text();
    const qreal room = m_label1->contentsRect().width();
    QFont font = Look::counterFont();
    // Steps of a quarter point, from the first size that the width alone suggests.
    constexpr qreal kStep = 0.25;
    if (!fits(font, text, room, m_label1)) {
        const qreal width = QFontMetricsF(font, m_label1).horizontalAdvance(text);
        qreal points = std::floor(font.pointSizeF() * room / width / kStep) * kStep;
        font.setPointSizeF(points);
        while (points > kStep && !fits(font, text, room, m_label1)) {
            points -= kStep;
            font.setPointSizeF(points);
        }
    }
    if (font != m_label1->font())
        m_label1->setFont(font);
}

void Form3::Form3_Timer1_Timer() { setSecondsCounted(secondsCounted() + 1); }

void Form3::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}
