// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that holds the running game, as the bytes the file system knows it by.
#pragma once

#include <QByteArray>
#include <QString>

// Without a separator at its end. Bytes, not text: a folder named in an old 8-bit encoding is not
// valid UTF-8, and a round trip through QString would lose it.
QByteArray executableFolder();

// A path as well as it can be shown: bytes that are not UTF-8 become replacement characters.
QString shownPath(const QByteArray &path);
