// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the game does with arguments: one picture file to play, --help and --version answered, and
// anything else refused as command-line programs do.
#pragma once

#include "grid.h"

#include <QByteArray>

#include <optional>

struct StartRequest
{
    std::optional<int> exitStatus = {}; // set when the arguments were answered and the game does not start
    QByteArray picture = {};            // the player's picture to play, as the file system's bytes; empty for the menu
    bool busActivated = false;          // started by the session bus, which hands over what to show next
    std::optional<Grid> size = {};      // --size N: the grid of the player's picture, this one and the next
};

// Reads the arguments of a start. --help and --version print their answer, anything wrong its reason
// and the usage, opening no window: exit status 0 for an answer, 2 for a refusal. --dbus-service is
// the desktop's start, through the session bus (the bus's service file gives it). --size N, 3 to 8,
// cuts the player's picture N x N.
StartRequest readArguments(int argc, char *argv[]);
