#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca, the GNOME screen reader, listens while a blind player plays board A by keys: an arrow move,
a Space move, a refused move, the gap key, the time key, a new game, and a move by an assistive
tool's press action, and a pause. What Orca says after each is then read from Orca's own debug log.

Run on an X display of its own inside a D-Bus session of its own:
    with-display.sh orca_hears_a_game.py <trevalo executable> <its decoder program> <folder with IMM1.JPG>
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from boardonbus import STEP_TIMEOUT, board_frame, read_board, tile_at

HERE = os.path.dirname(os.path.abspath(__file__))


def tile_name(tile, row, column):
    """The name the game gives a tile standing at row and column, both counted from 1."""
    home = ((tile - 1) // 5 + 1, (tile - 1) % 5 + 1)
    who = "Tessera vuota" if tile == 25 else "Tessera %d" % tile
    return "%s, riga %d, colonna %d, %s" % (who, row, column, "al suo posto" if home == (row, column) else "fuori posto")


class Spoken:
    """The lines Orca speaks, as its speech server writes them down."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8") as spoken:
                return spoken.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_for(self, pattern, what):
        """Waits until a line said after the last one waited for matches pattern; returns its match."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while time.monotonic() < deadline:
            lines = self.lines()
            for i in range(self.seen, len(lines)):
                match = re.fullmatch(pattern, lines[i].strip())
                if match:
                    self.seen = i + 1
                    return match
            time.sleep(0.05)
        sys.exit("FAIL: after %s Orca never said /%s/; it said:\n  %s" % (what, pattern, "\n  ".join(self.lines()[self.seen:])))


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def beside_gap(places):
    """The tiles beside the gap, each with the arrow that slides it in (Left: the one on its right)."""
    row, column = places[25]
    arrows = {"Left": (0, 1), "Right": (0, -1), "Up": (1, 0), "Down": (-1, 0)}
    found = [(arrow, tile_at(places, (row + dr, column + dc))) for arrow, (dr, dc) in arrows.items()]
    return [(arrow, tile) for arrow, tile in found if tile]


def main():
    program, decoder, samples = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="trevalo-orca-")
    game_dir = os.path.join(work, "game")
    os.makedirs(game_dir)
    shutil.copy(program, game_dir)
    shutil.copy(decoder, game_dir)
    shutil.copy(os.path.join(samples, "IMM1.JPG"), game_dir)
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    shutil.copy(os.path.join(HERE, "user-settings.conf"), prefs)
    log = os.path.join(work, "orca-debug.log")
    spoken = Spoken(os.path.join(work, "spoken.txt"))
    env = dict(os.environ, PYTHONPATH=HERE, TREVALO_SPOKEN=spoken.path)

    orca = subprocess.Popen(["orca", "--replace", "--debug-file", log, "-u", prefs], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    expected = []   # what Orca must have said, in order: (pattern, after what)
    try:
        spoken.wait_for(r"Screen reader on\.?", "starting Orca")
        import pyatspi  # the accessibility bus is up now

        # The game, as a player starts it: no setting of its own tells it a screen reader runs.
        game_env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        game = subprocess.Popen([os.path.join(game_dir, os.path.basename(program))], env=game_env)

        def heard(pattern, what):
            """Waits for Orca to say a line matching pattern, which its log must then hold too."""
            match = spoken.wait_for(pattern, what)
            expected.append((re.escape(match.group(0)), what))
            return match

        heard(r"Immagine B, il fondale marino push button\.", "the menu opening")
        key("Tab")
        heard(r"Immagine A, il lago tra i monti push button\.", "Tab on the menu")
        key("Return")
        focused = heard(r"(Tessera (\d+), riga (\d), colonna (\d), (al suo|fuori) posto) image\.", "opening board A")
        frame = board_frame(pyatspi, game.pid)
        places = read_board(pyatspi, frame)

        # Space on the focused tile, which the board puts beside the gap: it moves into the gap.
        tile = int(focused.group(2))
        gap = places[25]
        key("space")
        heard(r"notification %s\." % re.escape(tile_name(tile, *gap)), "Space on tile %d" % tile)

        # An arrow that has a tile to slide.
        places = read_board(pyatspi, frame)
        gap = places[25]
        arrow, mover = beside_gap(places)[0]
        key(arrow)
        heard(r"notification %s\." % re.escape(tile_name(mover, *gap)), "the %s arrow" % arrow)

        # The gap key, then Ctrl and an arrow twice away from it, onto a tile two cells off: Space
        # there is refused.
        places = read_board(pyatspi, frame)
        gap = places[25]
        key("v")
        heard(r"%s image\." % re.escape(tile_name(25, *gap)), "the gap key")
        away, dc = ("Left", -1) if gap[1] > 2 else ("Right", 1)
        for step in (1, 2):
            cell = (gap[0], gap[1] + dc * step)
            key("ctrl+" + away)
            heard(r"%s image\." % re.escape(tile_name(tile_at(places, cell), *cell)), "Ctrl+%s" % away)
        key("space")
        heard(r"notification Non si sposta: non sta accanto alla casella vuota\.", "Space on a tile away from the gap")

        # A hint names a tile beside the gap, which Space then moves; undone, it goes back.
        places = read_board(pyatspi, frame)
        gap = places[25]
        key("h")
        hint = heard(r"notification Suggerimento: (Tessera (\d+), riga (\d), colonna (\d), (al suo|fuori) posto)\.",
                     "the hint key")
        hinted = int(hint.group(2))
        if hinted not in [tile for _, tile in beside_gap(places)]:
            sys.exit("FAIL: the hint named tile %d, which is not beside the gap" % hinted)
        key("space")
        heard(r"notification %s\." % re.escape(tile_name(hinted, *gap)), "Space on the hinted tile")
        key("ctrl+z")
        heard(r"notification Mossa annullata: %s\." % re.escape(tile_name(hinted, *places[hinted])), "Ctrl+Z")

        # The time with the moves, and a new game.
        key("t")
        heard(r"notification Secondi trascorsi: \d+, mosse: 4\.", "the time key")
        key("Return")
        new_game = heard(r"notification Nuova partita, la casella vuota è in riga (\d), colonna (\d)\.", "Return")
        places = read_board(pyatspi, frame)
        if (int(new_game.group(1)), int(new_game.group(2))) != places[25]:
            sys.exit("FAIL: the new game was said to have its gap at %s, but it is at %s" % (new_game.groups(), places[25]))

        # An assistive tool presses a tile beside the gap through its accessible action.
        gap = places[25]
        mover = beside_gap(places)[-1][1]
        accessible = next(child for child in frame if (child.name or "").startswith("Tessera %d," % mover))
        action = accessible.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "press" not in names:
            sys.exit("FAIL: tile %d offers the actions %s, no press" % (mover, names))
        action.doAction(names.index("press"))
        heard(r"notification %s\." % re.escape(tile_name(mover, *gap)), "pressing tile %d" % mover)

        # P pauses, with the seconds and the moves so far; any key resumes.
        key("p")
        heard(r"notification Gioco in pausa a \d+ second[oi] e 1 mossa; un tasto o un clic lo riprende\.", "P")
        key("a")
        heard(r"notification Gioco ripreso\.", "a key while paused")
    finally:
        if game:
            game.terminate()
            game.wait(10)
        orca.send_signal(signal.SIGTERM)
        try:
            orca.wait(15)
        except subprocess.TimeoutExpired:
            orca.kill()

    # The debug log, written whole now that Orca has stopped, holds every line above, in order.
    with open(log, encoding="utf-8", errors="replace") as debug:
        # Each line: SPEECH OUTPUT: 'the text'{the voice}, with " voice=name" between for another voice.
        said = [m.group(1) for m in re.finditer(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{[^{}\n]*\}$", debug.read(), re.M)]
    print("Orca said:\n  " + "\n  ".join(said))
    position = 0
    for pattern, what in expected:
        while position < len(said) and not re.fullmatch(pattern, said[position].strip()):
            position += 1
        if position == len(said):
            sys.exit("FAIL: Orca's log has no /%s/ after %s, in order" % (pattern, what))
        position += 1
    shutil.rmtree(work, ignore_errors=True)
    print("PASS: Orca spoke each of %d steps" % len(expected))


if __name__ == "__main__":
    main()
