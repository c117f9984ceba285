// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framehints.h"

#include "twipsrect.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <iterator>

namespace {

struct Atoms
{
    xcb_atom_t state, skipTaskbar, motifHints, name, utf8String;
};

// Asked of the X server once, all in one round trip: each new window needs the same five.
const Atoms &atoms(xcb_connection_t *connection)
{
    static xcb_connection_t *askedOf = nullptr;
    static Atoms known{};
    if (askedOf != connection) {
        const char *names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_MOTIF_WM_HINTS", "_NET_WM_NAME",
                               "UTF8_STRING"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(names[i])), names[i]);
        xcb_atom_t found[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
        }
        known = {found[0], found[1], found[2], found[3], found[4]};
        askedOf = connection;
    }
    return known;
}

// Qt has no flag for "no taskbar button", nor for a border without a title bar (it drops the
// whole frame instead), and it leaves resizing among the allowed functions; so these hints are
// written straight onto the X11 window before it is mapped. Qt keeps them when it maps the window.
void setX11Hints(QWidget *window, TitleBar titleBar)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());

    const Atoms &atom = atoms(connection);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom.state, XCB_ATOM_ATOM, 32, 1, &atom.skipTaskbar);

    // flags, functions, decorations, input mode, status. A captioned window can be moved and closed;
    // a window without a caption gets a plain border and nothing the user can do to it.
    enum : uint32_t { Functions = 1u << 0, Decorations = 1u << 1 };
    enum : uint32_t { FuncMove = 1u << 2, FuncClose = 1u << 5 };
    enum : uint32_t { DecorBorder = 1u << 1, DecorTitle = 1u << 3, DecorMenu = 1u << 4 };
    const bool captioned = titleBar == TitleBar::WithCaption;
    const uint32_t motif[5] = {Functions | Decorations, captioned ? FuncMove | FuncClose : 0u,
                               captioned ? DecorBorder | DecorTitle | DecorMenu : DecorBorder, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom.motifHints, atom.motifHints, 32, 5, motif);

    // Qt names a window without a caption after the program; these windows have no caption at all.
    if (!captioned) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom.name, atom.utf8String, 8, 0, "");
    }
    xcb_flush(connection);
}

} // namespace

void setFixedFrame(QWidget *window, TitleBar titleBar, QSize clientPixels)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (titleBar == TitleBar::WithCaption)
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(clientPixels);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        setX11Hints(window, titleBar);
}

void setFixedFrame(QWidget *window, TitleBar titleBar, const QRect &clientPixels)
{
    setFixedFrame(window, titleBar, clientPixels.size());
    // setGeometry, unlike move, places the client area rather than the frame.
    window->setGeometry(clientPixels);
}

void setFixedFrame(QWidget *window, TitleBar titleBar, const TwipsRect &clientArea)
{
    setFixedFrame(window, titleBar, clientArea.pixels());
}
