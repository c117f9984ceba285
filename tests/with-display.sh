#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a display of its own: a fresh Xvfb with the openbox window manager, and in a
# session bus of its own, all stopped when the command ends. Usage:
#   with-display.sh [--services FOLDER] command [args...]
# The bus starts the services of FOLDER, when given, before the system's own (the game built here
# rather than an installed one).
# TREVALO_XFT_DPI, when set, becomes the display's Xft.dpi; TREVALO_SCREEN, when set, the screen's
# size (1280x1024 unless set), so that a desktop scaled to 200 % still has room for the game.
# TREVALO_WINDOW_MANAGER=none leaves the display bare, as a kiosk session is.
set -euo pipefail
services=""
if [ "${1:-}" = --services ]; then
    services=$(cd "$2" && pwd)
    shift 2
fi

for tool in Xvfb openbox xdotool xwininfo xprop xrdb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "with-display: $tool is missing; run scripts/setup" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the file given by -displayfd.
# -noreset: the server would otherwise start afresh each time its last client leaves (a probe of
# xprop before the window manager is up, xrdb), losing the resources just set and the manager.
Xvfb -noreset -displayfd 5 -screen 0 "${TREVALO_SCREEN:-1280x1024}x24" -dpi 96 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "with-display: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The game's settings (the size chosen last) are the run's own, never the user's.
export XDG_CONFIG_HOME="$work/config"

if [ "${TREVALO_WINDOW_MANAGER:-openbox}" != none ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

# A desktop's scale, as desktops set it: the resource database's Xft.dpi (96 is 100 %).
if [ -n "${TREVALO_XFT_DPI:-}" ]; then
    echo "Xft.dpi: $TREVALO_XFT_DPI" | xrdb -nocpp -merge
fi

# The desktop session's own bus, with the services a desktop has (the accessibility bus among them).
cat >"$work/session-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  ${services:+<servicedir>$services</servicedir>}
  <include>/usr/share/dbus-1/session.conf</include>
</busconfig>
EOF
dbus-run-session --config-file "$work/session-bus.conf" -- "$@"
