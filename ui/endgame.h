// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: from the menu's ESCI, from a board's close, or when a board has no picture.
#pragma once

// Ends the event loop, and with it the run, with the given exit status.
void endGame(int status);
