// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference window: the whole picture the player is putting back together.
#pragma once

#include <QPixmap>
#include <QWidget>

class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    // Drawn at its own size from the top-left corner; whatever does not fit is cut off.
    const QPixmap &Picture() const;
    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Until a picture is set, the built-in one, decoded only once it is needed: the board's
    // picture file takes its place before the window is ever painted.
    mutable QPixmap m_picture;
};
