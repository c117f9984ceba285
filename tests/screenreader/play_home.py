#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the running game's board home by the arrow keys, as a patient player would: reads where each
tile stands from the accessibility bus, works out the moves, and sends them. The screenshots script
uses it to show the score message of a real game.

    play_home.py <pid of the game, its board open and holding the keyboard>

The game has to be on the bus (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) inside a D-Bus session.

The solution is the usual one for sliding puzzles, in small searches: the top three rows one tile at
a time, each row's last two tiles together; then the bottom two rows a column at a time; then the last
corner. Each search moves only the gap, over the cells not yet settled, and looks for the fewest moves
that bring its one, two or three tiles home; no search has more than 25 cubed states.
"""
import collections
import subprocess
import sys

from boardonbus import board_frame, read_board

SIDE = 5
GAP = 25
# The arrow that slides the tile on the gap's side (row step, column step) into the gap: Left takes
# the tile on the gap's right.
ARROWS = {(0, 1): "Left", (0, -1): "Right", (1, 0): "Up", (-1, 0): "Down"}


def home(tile):
    return tile - 1


def gap_moves(cell, settled):
    row, column = divmod(cell, SIDE)
    for (dr, dc), arrow in ARROWS.items():
        r, c = row + dr, column + dc
        if 0 <= r < SIDE and 0 <= c < SIDE and r * SIDE + c not in settled:
            yield r * SIDE + c, arrow


def bring_home(cells, tiles, settled):
    """The fewest arrows that bring tiles home, moving the gap over unsettled cells only; cells maps
    every tile to its cell and is updated."""
    start = (cells[GAP],) + tuple(cells[t] for t in tiles)
    goal = tuple(home(t) for t in tiles)
    came_from = {start: None}
    queue = collections.deque([start])
    while queue:
        state = queue.popleft()
        if state[1:] == goal:
            break
        gap = state[0]
        for cell, arrow in gap_moves(gap, settled):
            # The tile that stood on cell moves to where the gap was.
            following = (cell,) + tuple(gap if place == cell else place for place in state[1:])
            if following not in came_from:
                came_from[following] = (state, arrow)
                queue.append(following)
    else:
        sys.exit("FAIL: no way brings tiles %s home" % (tiles,))
    arrows = []
    while came_from[state]:
        state, arrow = came_from[state]
        arrows.append(arrow)
    arrows.reverse()
    for arrow in arrows:
        play(cells, arrow)
    return arrows


def play(cells, arrow):
    (dr, dc), = [step for step, name in ARROWS.items() if name == arrow]
    gap = cells[GAP]
    cell = gap + dr * SIDE + dc
    mover = next(t for t, place in cells.items() if place == cell)
    cells[mover], cells[GAP] = gap, cell


def solution(cells):
    """Every arrow, in order, that restores the picture from cells (tile: cell)."""
    cells = dict(cells)
    settled = set()
    arrows = []

    def settle(*tiles):
        arrows.extend(bring_home(cells, tiles, settled))
        settled.update(home(t) for t in tiles)

    for row in range(SIDE - 2):
        first = row * SIDE + 1
        for tile in range(first, first + SIDE - 2):
            settle(tile)
        settle(first + SIDE - 2, first + SIDE - 1)
    for column in range(SIDE - 2):
        settle((SIDE - 2) * SIDE + column + 1, (SIDE - 1) * SIDE + column + 1)
    corner = (SIDE - 1) * SIDE - 1
    settle(corner, corner + 1, corner + SIDE)
    if any(place != home(tile) for tile, place in cells.items()):
        sys.exit("FAIL: the board cannot be restored: %s" % cells)
    return arrows


def main():
    pid = int(sys.argv[1])
    import pyatspi

    frame = board_frame(pyatspi, pid)
    places = read_board(pyatspi, frame)
    cells = {tile: (row - 1) * SIDE + column - 1 for tile, (row, column) in places.items()}
    arrows = solution(cells)
    for start in range(0, len(arrows), 40):
        subprocess.run(["xdotool", "key", "--delay", "15"] + arrows[start:start + 40], check=True)
    print("play_home: %d moves" % len(arrows))


if __name__ == "__main__":
    main()
