// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog deaf to keys for a moment after it shows, so that a key meant for the window beneath it,
// already on its way, cannot answer it before it is read.
#pragma once

class QWidget;

inline constexpr int kKeyGuardMilliseconds = 500;

// From each show of dialog, its keys are dropped for kKeyGuardMilliseconds; the mouse answers it at once.
void ignoreKeysAtFirst(QWidget *dialog);
