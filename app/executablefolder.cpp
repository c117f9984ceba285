// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "executablefolder.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

QByteArray executableFolder()
{
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    // readlink adds no terminating zero and cuts a long path silently, so a result that fills the
    // buffer is not used.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length > 0 && length < path.size()) {
        path.truncate(length);
        // "/opt/game/trevalo" has its last slash at 9, giving "/opt/game".
        return path.left(path.lastIndexOf('/'));
    }
    return QFile::encodeName(QCoreApplication::applicationDirPath());
}

QString shownPath(const QByteArray &path) { return QString::fromUtf8(path); }
