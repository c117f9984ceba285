// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a desktop reaches it on the session bus: org.freedesktop.Application called with
// gdbus, as a shell or a file manager calls it, and dbus-monitor watching which calls go by.
#pragma once

#include "buildinfo.h"
#include "xdo.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace sessionbus {

struct Answer
{
    int status = -1;
    QString reply; // gdbus's printout of the reply, or of the error
};

// Calls a method of org.freedesktop.Application on the game's id, starting the game if none runs,
// as the desktop does.
inline Answer callGame(const QString &method, const QStringList &arguments)
{
    const QString id = QString::fromLatin1(kTrevaloAppId);
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                QStringList{"call", "--session", "--dest", id, "--object-path", '/' + QString(id).replace('.', '/'),
                            "--method", "org.freedesktop.Application." + method}
                        + arguments);
    if (!xdo::finishTurning(gdbus) || gdbus.exitStatus() != QProcess::NormalExit)
        return {};
    return {gdbus.exitCode(),
            QString::fromUtf8(gdbus.readAllStandardOutput() + gdbus.readAllStandardError()).trimmed()};
}

// dbus-monitor, watching the calls to org.freedesktop.Application from its start on.
class ApplicationCalls
{
public:
    ApplicationCalls()
    {
        m_monitor.start(QStringLiteral("dbus-monitor"),
                        {"--session", "type='method_call',interface='org.freedesktop.Application'"});
        // Once a monitor, it says that it lost its unique name.
        QElapsedTimer clock;
        clock.start();
        while (!m_seen.contains("member=NameLost") && clock.elapsed() < 10000) {
            QTest::qWait(20);
            m_seen += m_monitor.readAllStandardOutput();
        }
    }
    ~ApplicationCalls()
    {
        m_monitor.kill();
        m_monitor.waitForFinished(3000);
    }
    bool ready() const { return m_seen.contains("member=NameLost"); }
    // What went by since the start.
    QString seen()
    {
        QTest::qWait(200);
        m_seen += m_monitor.readAllStandardOutput();
        return QString::fromUtf8(m_seen);
    }

private:
    QProcess m_monitor;
    QByteArray m_seen;
};

} // namespace sessionbus
