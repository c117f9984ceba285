#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages twice through scripts/package (debhelper) and checks them as Debian's
# archive and a player would: the first build runs the build-time suites and the second, under
# umask 002 and DEB_BUILD_OPTIONS=nocheck, in another folder, does not; both give the same source
# package and the same binary packages. The game's package holds what the install rules install and
# what debhelper adds; its control file, desktop entry, session bus service, AppStream data, manual
# page (and apropos finding it), lintian -E --pedantic on the sources and both packages, the debug
# symbols package matching the stripped game, the sources' licensing, and the package's autopkgtest
# run on this machine by autopkgtest's null runner.
# Usage: package-check.sh <work folder> <source folder> <app id> <version> "<icon sizes>"
# (CMake passes the last three from the facts it sets once.)
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: package-check.sh <work folder> <source folder> <app id> <version> \"<icon sizes>\"" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
app_id=$3
version=$4
read -r -a icon_sizes <<<"${5//;/ }"
[ ${#icon_sizes[@]} -gt 0 ] || { echo "package-check: no icon sizes given" >&2; exit 2; }
arch=$(dpkg --print-architecture)
deb=trevalo_${version}_$arch.deb
dbgsym=trevalo-dbgsym_${version}_$arch.deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

# The first build as Debian's builders make it; the second, from the same sources, under another
# umask, without the build-time suites and in another folder, runs while the first is checked. A
# session of its own, so that a failed check stops the whole build with it.
(umask 022 && DEB_BUILD_OPTIONS="parallel=$(nproc)" exec bash "$source/scripts/package" "$out/first") >/dev/null || fail "the first build failed"
rm -rf "$out/second" && mkdir -p "$out/second"
(umask 002 && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" exec setsid bash "$source/scripts/package" "$out/second") \
    >"$out/second/package.log" 2>&1 &
second=$!
trap 'kill -- -"$second" 2>/dev/null || true; rm -rf "$work"' EXIT

# The build-time suites ran in the first build, every one passing.
first_log=$out/first/trevalo_${version}_$arch.log
ran=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$first_log")
[ "${ran:-0}" -gt 0 ] || fail "the first build ran no build-time suite; its log: $first_log"
echo "build-time suites: $ran passed while the package built"
deb=$out/first/$deb
dbgsym=$out/first/$dbgsym
changes=$out/first/trevalo_${version}_$arch.changes

# The package holds exactly what the install rules installed, as their own manifest lists it, with
# the manual page compressed, and debhelper's own: the copyright file, the changelog, the overrides.
tree=$out/first/trevalo-$version
manifest=$(echo "$tree"/obj-*/install_manifest.txt)
[ -s "$manifest" ] || fail "the package build left no install manifest"
{
    # (The manifest's last line has no line break.)
    sed "s|^$tree/debian/trevalo||; s|^\(/usr/share/man/man6/trevalo\.6\)$|\1.gz|" "$manifest"
    echo
    printf '%s\n' /usr/share/doc/trevalo/changelog.gz /usr/share/doc/trevalo/copyright /usr/share/lintian/overrides/trevalo
} | grep -v '^$' | sort >"$work/manifest"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | sort >"$work/contents"
diff -u "$work/manifest" "$work/contents" >&2 || fail "the package and the install manifest differ (above: - manifest, + package)"
root=$work/root
dpkg-deb -x "$deb" "$root"
[ -L "$root/usr/games/trevalo" ] && [ "$(readlink -f "$root/usr/games/trevalo")" = "$root/usr/lib/trevalo/trevalo" ] \
    || fail "/usr/games/trevalo does not lead to the game"
for size in "${icon_sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -e "$icon" ] || fail "no ${size}x${size} icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

# The game is stripped, and the debug symbols package holds its debug information under its build id.
game=$root/usr/lib/trevalo/trevalo
! readelf -S "$game" | grep -q '\.symtab' || fail "the game is not stripped"
build_id=$(readelf -n "$game" | awk '/Build ID:/ { print $3 }')
[ -n "$build_id" ] || fail "the game has no build id"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
debug=$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -e "$debug" ] || fail "the debug symbols package has no file for build id $build_id"
[ "$(readelf -n "$debug" 2>/dev/null | awk '/Build ID:/ { print $3 }')" = "$build_id" ] || fail "the debug file's build id is not the game's"
readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' || fail "the debug file holds no debug information"
echo "debug symbols: build id $build_id"

# The control file: Installed-Size between the files' own sizes and the blocks they take, Wayland
# support recommended rather than required, fonts required, and a homepage the metainfo gives too.
dpkg-deb -f "$deb" >"$work/control"
installed=$(awk '/^Installed-Size:/ {print $2}' "$work/control")
blocks=$(du -sk "$root" | cut -f1)
apparent=$(du -sk --apparent-size "$root" | cut -f1)
[ "$installed" -le "$blocks" ] && [ $((installed * 10)) -ge $((apparent * 9)) ] \
    || fail "Installed-Size is $installed KiB, but the files take $apparent KiB ($blocks KiB in blocks)"
grep -q '^Recommends: .*qt6-wayland' "$work/control" || fail "qt6-wayland is not recommended"
! grep -q '^Depends: .*qt6-wayland' "$work/control" || fail "qt6-wayland is a hard dependency"
grep -q '^Depends: .*fonts-liberation.*libqt6widgets6' "$work/control" || fail "the dependencies name neither the fonts nor Qt: $(grep '^Depends' "$work/control")"
homepage=$(awk '/^Homepage:/ {print $2}' "$work/control")
[ -n "$homepage" ] || fail "the control file has no homepage"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
grep -q "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "the metainfo does not give the control file's homepage"
echo "Installed-Size: $installed KiB"

desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'StartupWMClass=trevalo' "$desktop" || fail "the desktop entry does not name the windows' class"
# The desktop reaches the game on the session bus, which starts the installed game when none runs.
grep -qx 'DBusActivatable=true' "$desktop" || fail "the desktop entry is not D-Bus activatable"
service=$root/usr/share/dbus-1/services/$app_id.service
[ -e "$service" ] || fail "no session bus service file for $app_id"
grep -qx "Name=$app_id" "$service" && grep -qx 'Exec=/usr/games/trevalo --dbus-service' "$service" \
    || fail "the session bus service file does not start /usr/games/trevalo --dbus-service for $app_id"
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
# Its one remark: the id's last part is the game's name, capitalised as freedesktop ids name
# applications (org.gnome.Mines); the desktop file, the icon and the running program share the id.
grep -E '^[EWIP]:' "$work/appstream.log" | grep -v "^P: $app_id:[0-9]*: cid-contains-uppercase-letter $app_id\$" \
    && fail "appstreamcli reports errors, warnings or remarks"
# Each screenshot the metainfo lists is one of the README's, under the release's tag, 16:9 and at
# least 620 pixels wide as software centres ask, of the size the metainfo gives.
grep -o '<image[^>]*>[^<]*' "$metainfo" >"$work/screenshots"
[ -s "$work/screenshots" ] || fail "the metainfo lists no screenshot"
while read -r image; do
    url=${image##*>}
    [[ $url == "$homepage/raw/v$version/docs/screenshots/"*.png ]] || fail "a screenshot is not under $homepage/raw/v$version/docs/screenshots: $url"
    shot=$source/docs/screenshots/${url##*/}
    [ -e "$shot" ] || fail "the metainfo lists a screenshot the sources lack: $url"
    read -r width height < <(od -An -tu1 -j16 -N8 "$shot" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ $((width * 9)) -eq $((height * 16)) ] && [ "$width" -ge 620 ] || fail "${url##*/} is ${width}x$height, not 16:9 and 620 pixels wide or more"
    [[ $image == *"width=\"$width\" height=\"$height\""* ]] || fail "the metainfo does not give ${url##*/} as ${width}x$height"
done <"$work/screenshots"

lintian -E --pedantic --info --show-overrides --tag-display-limit 0 "$changes" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
grep -E '^[EWIPX]: ' "$work/lintian.log" && fail "lintian reports errors, warnings, remarks or experimental tags"
# Each override says why, in the comment lintian reads as its reason (the line just above it).
for overrides in "$root/usr/share/lintian/overrides/trevalo" "$source/debian/source/lintian-overrides"; do
    awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next } { if (!reason) { print; bad = 1 } } END { exit bad }' \
        "$overrides" || fail "an override above, in ${overrides#"$root"}, gives no reason"
done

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

# The package's own autopkgtest, run by autopkgtest on this machine: its null runner installs the
# built package here, so it needs root, and the package is removed again if it was not installed.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo -n"
was_installed=$(dpkg-query -W -f '${Status}' trevalo 2>/dev/null | grep -c 'install ok installed' || true)
status=0
$sudo autopkgtest "$changes" -- null >"$out/autopkgtest.log" 2>&1 || status=$?
[ "$was_installed" -eq 1 ] || $sudo dpkg --purge trevalo >/dev/null 2>&1 || true
grep -E '^installed-game +' "$out/autopkgtest.log" || true
[ "$status" -eq 0 ] || { tail -n 40 "$out/autopkgtest.log" >&2; fail "autopkgtest failed with status $status; its log: $out/autopkgtest.log"; }
wait "$second" || { tail -n 40 "$out/second/package.log" >&2; fail "the second build failed"; }
# nocheck: no suite was built or run.
second_log=$out/second/trevalo_${version}_$arch.log
! grep -q 'tests passed\|tests failed' "$second_log" || fail "the nocheck build ran tests; its log: $second_log"
! ls "$out/second/trevalo-$version"/obj-*/tests/tst_rules >/dev/null 2>&1 || fail "the nocheck build built the suites"
for package in "trevalo_$version.dsc" "trevalo_$version.tar.xz" "${deb##*/}" "${dbgsym##*/}"; do
    first=$(sha256sum <"$out/first/$package") second=$(sha256sum <"$out/second/$package")
    [ "$first" = "$second" ] || fail "two builds of $package differ (umask 022 and 002, with and without the suites)"
    echo "$package: sha256 ${first%% *}, twice"
done
echo "package-check: all checks passed"
