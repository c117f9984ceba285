#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder and checks it as a packager and a player would:
# two builds give the same bytes, its files are the ones the install rules name, its control file,
# desktop entry, AppStream data, lintian, the manual page (and apropos finding it), the sources'
# licensing, and the unpacked game showing its menu on a display of its own.
# Usage: package-check.sh <build folder> <source folder> <app id> <version> "<icon sizes>"
# (CMake passes the last three from the facts it sets once.)
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: package-check.sh <build folder> <source folder> <app id> <version> \"<icon sizes>\"" >&2; exit 2; }
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
app_id=$3
version=$4
read -r -a icon_sizes <<<"${5//;/ }"
[ ${#icon_sizes[@]} -gt 0 ] || { echo "package-check: no icon sizes given" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

# Two builds a moment apart, the second after the game's file times changed: the same bytes.
deb=$(bash "$build/make-deb.sh" 2>"$work/make-deb.log") || { cat "$work/make-deb.log" >&2; fail "make-deb.sh failed"; }
first=$(sha256sum <"$deb")
sleep 1.1
touch "$build/trevalo"
bash "$build/make-deb.sh" >/dev/null 2>&1 || fail "the second build of the package failed"
[ "$(sha256sum <"$deb")" = "$first" ] || fail "two builds of the package differ"
[[ $(basename "$deb") == trevalo_${version}_*.deb ]] || fail "the package is not version $version: $deb"
echo "package: $(basename "$deb"), sha256 ${first%% *}"

# The package holds exactly what the install rules install: cmake --install's own manifest.
DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root"
dpkg-deb -x "$deb" "$root"
mapfile -t manifest <"$build/install_manifest.txt"
[ ${#manifest[@]} -gt 0 ] || fail "the install manifest is empty"
for path in "${manifest[@]}"; do
    path=${path#"$work/installed"}
    [ -e "$root$path" ] || [ -L "$root$path" ] || fail "missing from the package: $path"
done
[ "$(cd "$root" && find . -type f -o -type l | wc -l)" -eq ${#manifest[@]} ] \
    || fail "the package holds files the install rules do not name: $(cd "$root" && find . -type f -o -type l | sort | tr '\n' ' ')"
for path in "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" usr/share/man/man6/trevalo.6.gz; do
    [ -e "$root/$path" ] || fail "missing from the package: /$path"
done
[ -L "$root/usr/games/trevalo" ] && [ "$(readlink -f "$root/usr/games/trevalo")" = "$root/usr/lib/trevalo/trevalo" ] \
    || fail "/usr/games/trevalo does not lead to the game"
! readelf -S "$root/usr/lib/trevalo/trevalo" | grep -q '\.symtab' || fail "the game is not stripped"
for size in "${icon_sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -e "$icon" ] || fail "no ${size}x${size} icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

# The control file: Installed-Size between the files' own sizes and the blocks they take, Wayland
# support recommended rather than required, and a homepage.
dpkg-deb -f "$deb" >"$work/control"
installed=$(awk '/^Installed-Size:/ {print $2}' "$work/control")
blocks=$(du -sk "$root" | cut -f1)
apparent=$(du -sk --apparent-size "$root" | cut -f1)
[ "$installed" -le "$blocks" ] && [ $((installed * 10)) -ge $((apparent * 9)) ] \
    || fail "Installed-Size is $installed KiB, but the files take $apparent KiB ($blocks KiB in blocks)"
grep -q '^Recommends: .*qt6-wayland' "$work/control" || fail "qt6-wayland is not recommended"
! grep -q '^Depends: .*qt6-wayland' "$work/control" || fail "qt6-wayland is a hard dependency"
homepage=$(awk '/^Homepage:/ {print $2}' "$work/control")
[ -n "$homepage" ] || fail "the control file has no homepage"
grep -q "<url type=\"homepage\">$homepage</url>" "$root/usr/share/metainfo/$app_id.metainfo.xml" \
    || fail "the metainfo does not give the control file's homepage"

desktop="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'StartupWMClass=trevalo' "$desktop" || fail "the desktop entry does not name the windows' class"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
grep -E '^[EW]:' "$work/appstream.log" && fail "appstreamcli reports errors or warnings"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/trevalo.6.gz" >"$work/man.txt" 2>"$work/man.err" || fail "man -l failed"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the manual page has formatting warnings"; }
grep -q '^NAME' "$work/man.txt" && grep -q 'trevalo - picture puzzle game' "$work/man.txt" || fail "the manual page does not render"
for section in OPTIONS KEYS FILES 'SEE ALSO'; do
    grep -q "^$section" "$work/man.txt" || fail "the manual page has no $section"
done
cp -r "$root/usr/share/man" "$work/man"
mandb -q "$work/man" >/dev/null 2>&1 || fail "mandb could not index the manual page"
MANPATH="$work/man" man -k puzzle | grep -q '^trevalo (6)' || fail "man -k puzzle does not find trevalo"

(cd "$source" && reuse lint >"$work/reuse.log" 2>&1) || { cat "$work/reuse.log" >&2; fail "reuse lint"; }

# The unpacked game, started through its link, shows its menu.
"$source/tests/with-display.sh" bash -c '
    "$1" & game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name "^Trevalo$" | head -n1)
    kill "$game"; wait "$game" 2>/dev/null || true
    [ -n "$window" ]' _ "$root/usr/games/trevalo" || fail "the unpacked game did not show its menu"
echo "package-check: all checks passed"
