// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One game a session, the desktop's way: the game owns its application id on the session bus and
// answers org.freedesktop.Application there, so that the desktop, a file manager or a second start
// reaches the game that runs, or has the bus start one.
#pragma once

#include "grid.h"

#include <QByteArray>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

class RunningGame : public QObject
{
    Q_OBJECT

public:
    RunningGame();
    ~RunningGame() override;

    // Makes this start the session's game: false only when another game holds the id already. With
    // no session bus, or a bus that refuses, this start plays on its own, and says nothing of it.
    bool claim();

    // What the game holding the id answered a picture: none answered, it opens the picture (its menu
    // was waiting), it is playing a board already, which comes to the front, or it is reading another
    // picture, whose board is on its way.
    enum class PictureAnswer { NoGame, Opened, Busy, Reading };
    // A size, when given, goes with the picture: the grid to cut it by.
    static PictureAnswer askToOpen(const QByteArray &absolutePath, std::optional<Grid> size = std::nullopt);
    // Whether the game holding the id answered, and comes to the front.
    static bool askToShow();

    // Called for a picture handed over (never NoGame), with the size it came with, if any.
    using PictureHandler = std::function<PictureAnswer(const QByteArray &path, std::optional<Grid> size)>;
    void setPictureHandler(PictureHandler handler) { m_pictureHandler = std::move(handler); }

    // The adaptor's calls, from the bus.
    void activate(const QVariantMap &platformData);
    PictureAnswer open(const QByteArray &path, std::optional<Grid> size, const QVariantMap &platformData);

signals:
    // The desktop or a second start asked for the game's windows.
    void showRequested();

private:
    PictureHandler m_pictureHandler;
    bool m_objectRegistered = false;
    bool m_registered = false;
};

// A local file's URI, byte for byte (a name need not be valid UTF-8), and back: empty when the URI
// names no local file.
QString fileUri(const QByteArray &absolutePath);
// The key of Open's platform data that carries the size, as a number of tiles a side.
inline constexpr char kSizeKey[] = "trevalo-size";
// The size platform data asks for: nothing when it asks for none; false when what it holds is no size.
bool sizeAsked(const QVariantMap &platformData, std::optional<Grid> &size);
QByteArray localPath(const QString &uri);
