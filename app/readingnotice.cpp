// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "readingnotice.h"

#include "framehints.h"
#include "look.h"
#include "words.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

ReadingNotice::ReadingNotice(const QString &fileName)
{
    setWindowTitle(Shown::kCaption);
    setWindowIcon(Look::programIcon32());
    setCursor(Qt::BusyCursor);
    auto *label = new QLabel(Shown::readingPicture(fileName), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    // A caption and a close button, as the game's other windows have, and nothing to resize.
    setFixedFrame(this, TitleBar::WithCaption, QSize(360, 90));
    // Where the board will open: the middle of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
