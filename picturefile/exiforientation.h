// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which way up a photo was taken: a camera stores the sensor's rows as they came and records in its
// Exif block how to turn them.
#pragma once

// The orientation an Exif block (a JPEG's APP1 segment, from "Exif") records: 1, upright, to 8; 1
// when the block holds none or is damaged, as a viewer would show it.
int exifOrientation(const unsigned char *block, unsigned length);
