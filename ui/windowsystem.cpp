// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsystem.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

// Flushes the application's own xcb connection, so buffered requests leave without waiting for
// replies; on platforms other than xcb it does nothing.
void sendToWindowSystem()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
        xcb_flush(x11->connection());
}
