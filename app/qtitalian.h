// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own words, in the file dialog and its warnings, in Italian as every word of the game is,
// whatever the desktop's language.
#pragma once

class QCoreApplication;

// Installs Qt's own Italian translation (Debian's qt6-translations-l10n) into app; false, and Qt's
// English left, when the translation is not installed.
bool speakItalian(QCoreApplication &app);
