// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "italianfilemodel.h"

#include "words.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of Qt's file model, in its order.
enum Column { Name, Size, Kind, Modified };

} // namespace

QVariant ItalianFileModel::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const QFileInfo file = files->fileInfo(mapToSource(index));
    // The game's default locale is Italian (speakItalian), whatever the system's is.
    const QLocale italian;
    switch (index.column()) {
    case Size: return file.isDir() ? QString() : italian.formattedDataSize(file.size());
    case Kind:
        if (file.isDir())
            return Shown::kFolder;
        break;
    case Modified: return italian.toString(file.lastModified(), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
}
