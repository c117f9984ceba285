#include "form3.h"

#include "numbertext.h"
#include "placement.h"
#include "windowframe.h"

#include <QLabel>
#include <QPainter>

Form3::Form3(QWidget *parent)
    : QWidget(parent)
    , m_background(QStringLiteral(":/counter.jpg"))
    , m_label1(new QLabel(this))
{
    setObjectName(QStringLiteral("Form3"));
    setFixedFrame(this, TitleBar::None, Placement::kCounter);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(rect());
    QFont font;
    // Century Gothic where it exists; URW Gothic is its free look-alike, which a plain font
    // match would not pick.
    font.setFamilies({QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic")});
    font.setPointSizeF(36);
    font.setWeight(QFont::Bold);
    m_label1->setFont(font);
    QPalette palette = m_label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    m_label1->setPalette(palette);
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label1->setText(QStringLiteral("0"));

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &Form3::Form3_Timer1_Timer);
    m_timer1.start();
}

double Form3::secondsCounted() const
{
    return readNumber(m_label1->text().toStdString());
}

void Form3::setSecondsCounted(double seconds)
{
    m_label1->setText(QString::fromStdString(numberText(seconds)));
}

void Form3::Form3_Timer1_Timer()
{
    setSecondsCounted(secondsCounted() + 1);
}

void Form3::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}
