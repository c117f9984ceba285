// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A photo turned upright as its Exif orientation (exiforientation.h) asks.
#pragma once

#include <QImage>

// The picture turned and mirrored as orientation asks, so that it stands upright.
QImage upright(const QImage &picture, int orientation);
