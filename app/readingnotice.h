// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small window that says a picture is being read: what a game started with a picture shows until
// its board opens, so that a start is never met with nothing on screen.
#pragma once

#include <QWidget>

class ReadingNotice : public QWidget
{
public:
    explicit ReadingNotice(const QString &fileName);
};
