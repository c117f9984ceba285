// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures as committed in assets/, in the tests' own resources: what the game's windows
// are held against.
#pragma once

#include "boardpictures.h"

#include <QMetaType>
#include <QString>

Q_DECLARE_METATYPE(BoardPicture)

inline QString committedAssetPath(const QString &asset) { return QStringLiteral(":/") + asset; }

inline QString tileImagePath(BoardPicture picture, int number)
{
    return committedAssetPath(tileAsset(picture, number));
}
