// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Talking to the window system now rather than when the event loop next turns.
#pragma once

// Sends what is queued for the window system at once, so that the window manager maps new windows
// while the program goes on with its own work.
void sendToWindowSystem();
