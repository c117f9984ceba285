// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real mouse and the window manager's view of windows, for tests on a real X display.
#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

namespace xdo {

// Waits for a process while the event loop keeps turning, so the windows of this very process can
// answer what it does to them; false if it is still running after the timeout.
inline bool finishTurning(QProcess &process, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return process.state() == QProcess::NotRunning;
}

// Runs a tool and waits for it, the event loop turning, and gives what it printed.
inline QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(5000))
        return {};
    finishTurning(process);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

inline QString xdotool(const QStringList &args) { return run(QStringLiteral("xdotool"), args); }

inline QStringList point(QPoint p) { return {QString::number(p.x()), QString::number(p.y())}; }

// Presses at from, moves in small steps to to and releases there, as a hand would.
inline void drag(QPoint from, QPoint to)
{
    QStringList args = QStringList{"mousemove"} + point(from) + QStringList{"sleep", "0.1", "mousedown", "1"};
    for (int step = 1; step <= 8; ++step)
        args += QStringList{"sleep", "0.05", "mousemove"} + point(from + (to - from) * step / 8);
    args += QStringList{"sleep", "0.1", "mousemove"} + point(to + QPoint(1, 1));
    args += QStringList{"sleep", "0.2", "mouseup", "1", "sleep", "0.2"};
    xdotool(args);
}

inline void click(QPoint at)
{
    xdotool(QStringList{"mousemove"} + point(at) + QStringList{"sleep", "0.1", "click", "1"});
}

// The client area of a top-level window, on screen.
inline QRect clientRect(const QString &window)
{
    const QString info = run(QStringLiteral("xwininfo"), {"-id", window});
    auto number = [&](const char *label) {
        const auto match = QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label))).match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

inline QString property(const QString &window, const QString &name)
{
    return run(QStringLiteral("xprop"), {"-id", window, name}).trimmed();
}

// The visible top-level windows of a process, as X window ids (both conditions: xdotool takes any
// one by default).
inline QStringList visibleWindows(qint64 pid)
{
    return xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--class", "trevalo"})
            .split('\n', Qt::SkipEmptyParts);
}

// Shows a window of another program's, as it were, and gives it the keyboard.
inline void activateAnotherProgram(QWidget &other)
{
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(200, 100);
    other.show();
    xdotool({"windowactivate", "--sync", QString::number(other.winId())});
    QTRY_COMPARE(xdotool({"getactivewindow"}).trimmed(), QString::number(other.winId()));
}

inline QString windowName(const QString &window) { return xdotool({"getwindowname", window}).trimmed(); }

// Asks the window manager to close a window, as its close button does.
inline void closeWindow(const QString &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    const char name[] = "_NET_CLOSE_WINDOW";
    auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.toUInt();
    event.type = reply->atom;
    event.data.data32[1] = 2; // a request from a pager or similar tool, on the user's behalf
    free(reply);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

// Sends the window the close request itself (WM_DELETE_WINDOW), as a window manager passes on its
// close button's click, for a display with no window manager.
inline void deleteWindow(const QString &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    const auto atom = [c](const char *name) {
        auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t value = reply->atom;
        free(reply);
        return value;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.toUInt();
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

inline QImage screenshot(const QRect &area)
{
    return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
}

} // namespace xdo
