// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exiforientation.h"

#include <libexif/exif-data.h>

#include <memory>

namespace {

struct ExifReleaser
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};

} // namespace

int exifOrientation(const unsigned char *block, unsigned length)
{
    const std::unique_ptr<ExifData, ExifReleaser> data(exif_data_new_from_data(block, length));
    if (!data)
        return 1;
    const ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components != 1 || entry->size < 2)
        return 1;
    const int orientation = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}
