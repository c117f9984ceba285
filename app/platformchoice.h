// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which windowing platform the game opens its windows on, and one clear line when there is none.
#pragma once

// Chooses the platform before the application starts, with Qt's fallback list where both an X
// server and a Wayland compositor are named; false, with the reason printed, when none can serve.
bool choosePlatform();

// Held while the application object is made: the platform that fails to open there ends the game
// with one line saying what to do and status 1, where Qt would abort.
class PlatformStartGuard
{
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;
};
