#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder and checks it as a packager and a player would:
# its layout, its desktop entry, AppStream data, lintian, the manual page, the sources' licensing,
# and the unpacked game showing its menu on a display of its own.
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

(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/trevalo_*_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found: ${debs[*]}"
[[ $(basename "${debs[0]}") == trevalo_${version}_*.deb ]] || fail "the package is not version $version: ${debs[0]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

root="$work/root"
dpkg-deb -x "$deb" "$root"
expected=(
    usr/lib/trevalo/trevalo usr/lib/trevalo/IMM1.JPG usr/lib/trevalo/IMMB1.JPG
    usr/games/trevalo
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/man/man6/trevalo.6.gz
    usr/share/doc/trevalo/copyright usr/share/doc/trevalo/changelog.gz
    usr/share/lintian/overrides/trevalo
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
    [ -e "$root/$path" ] || fail "missing from the package: /$path"
done
[ "$(find "$root" -type f -o -type l | wc -l)" -eq ${#expected[@]} ] \
    || fail "the package holds files it should not: $(cd "$root" && find . -type f -o -type l | sort | tr '\n' ' ')"
[ -L "$root/usr/games/trevalo" ] && [ "$(readlink -f "$root/usr/games/trevalo")" = "$root/usr/lib/trevalo/trevalo" ] \
    || fail "/usr/games/trevalo does not lead to the game"
! readelf -S "$root/usr/lib/trevalo/trevalo" | grep -q '\.symtab' || fail "the game is not stripped"
for size in "${icon_sizes[@]}"; do
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" \
        | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
grep -E '^[EW]:' "$work/appstream.log" && fail "appstreamcli reports errors or warnings"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/trevalo.6.gz" >"$work/man.txt" 2>"$work/man.err" || fail "man -l failed"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the manual page has formatting warnings"; }
grep -q '^NAME' "$work/man.txt" && grep -q 'trevalo - put a picture' "$work/man.txt" || fail "the manual page does not render"

(cd "$source" && reuse lint >"$work/reuse.log" 2>&1) || { cat "$work/reuse.log" >&2; fail "reuse lint"; }

# The unpacked game, started through its link, shows its menu.
"$source/tests/with-display.sh" bash -c '
    "$1" & game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name "^Trevalo$" | head -n1)
    kill "$game"; wait "$game" 2>/dev/null || true
    [ -n "$window" ]' _ "$root/usr/games/trevalo" || fail "the unpacked game did not show its menu"
echo "package-check: all checks passed"
