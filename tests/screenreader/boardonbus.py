# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's board as the accessibility bus shows it: the board's frame, and where each tile stands,
read from the tiles' names alone, as a screen reader reads them."""
import re
import sys
import time

# Generous: the test shares a small machine with the package builds, and Orca is in no hurry.
STEP_TIMEOUT = 30


def board_frame(pyatspi, pid):
    """The game's board window on the accessibility bus, once it is there."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.get_process_id() != pid:
                continue
            for window in app:
                if window and window.getRole() == pyatspi.ROLE_FRAME and window.childCount >= 25:
                    return window
        time.sleep(0.1)
    sys.exit("FAIL: the board never appeared on the accessibility bus")


def read_board(pyatspi, frame):
    """Where each tile stands, (row, column) from 1; the gap tile is 25."""
    frame.clearCache()
    places = {}
    for child in frame:
        match = re.match(r"Tessera (\d+|vuota), riga (\d), colonna (\d), ", child.name or "")
        if child.getRole() == pyatspi.ROLE_IMAGE and match:
            tile = 25 if match.group(1) == "vuota" else int(match.group(1))
            places[tile] = (int(match.group(2)), int(match.group(3)))
    if len(places) != 25:
        sys.exit("FAIL: the board's names give %d tiles, not 25" % len(places))
    return places


def tile_at(places, cell):
    return next((tile for tile, place in places.items() if place == cell), None)
