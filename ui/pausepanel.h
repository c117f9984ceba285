// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The plain panel that covers a window of a paused game, so that its picture cannot be studied for free.
#pragma once

#include <QLabel>

// Covers the whole of its parent, above everything in it. On the window that has the keyboard it
// takes every key, so that no key of the game acts while paused: any key, or a click, asks to resume.
class PausePanel : public QLabel
{
    Q_OBJECT

public:
    explicit PausePanel(QWidget *window);

    void cover();
    void uncover();

signals:
    void resumeAsked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
