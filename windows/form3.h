// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The counter window: the seconds of the current game, counted by a one-second timer into a label.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;

class Form3 : public QWidget
{
    Q_OBJECT

public:
    explicit Form3(QWidget *parent = nullptr);

    // The label's text is the only record of the count.
    QLabel &Label1() const { return *m_label1; }
    QTimer &Timer1() { return m_timer1; }

    // The counter text read as a number of seconds.
    double secondsCounted() const;
    void setSecondsCounted(double seconds);
    // The game's moves, which the board counts, shown as the counter's tooltip: the digits stay the
    // seconds alone.
    void setMovesMade(int moves);
    // Whether the timer counts; stopped by a win, a solve or a pause.
    bool isCounting() const { return m_timer1.isActive(); }
    void setCounting(bool counting);

public slots:
    void Form3_Timer1_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The digits in the counter's own size while they fit the label; a longer count in a size just
    // small enough to show it whole.
    void fitDigits();

    QPixmap m_background;
    QLabel *m_label1;
    QTimer m_timer1;
};
