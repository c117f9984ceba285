// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The role a screen reader presents a widget by, where Qt's own guess says less: a plain top-level
// widget is otherwise a "filler", not a window a player can be told of or a tool can look for.
#pragma once

#include <QAccessible>

class QWidget;

// Given before anything asks the widget for its accessible interface, that is, in its constructor.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);
