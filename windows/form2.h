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
    // Until the board's picture file is read, the built-in picture.
    QPixmap m_picture;
};
