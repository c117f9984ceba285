#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every folder is one layer: it includes nothing from a folder above it, the rules
# include no Qt at all, the given programs (the suites and benchmark of the two bottom layers) link no
# Qt Widgets, and those after --core-only (the decoder program) no Qt Gui either.
# Usage: layers.sh <source folder> <program>... [--core-only <program>...]
set -euo pipefail
top=$1
shift

# Bottom to top, as docs/architecture.md draws them.
layers=(rules picturefile assets ui windows board app)
failures=0
fail() { echo "layers: $*" >&2; failures=$((failures + 1)); }

# Which layer each header lives in.
declare -A home rank
for i in "${!layers[@]}"; do
    rank[${layers[$i]}]=$i
    for header in "$top/${layers[$i]}"/*.h; do
        home[$(basename "$header")]=${layers[$i]}
    done
done

for layer in "${layers[@]}"; do
    for file in "$top/$layer"/*.h "$top/$layer"/*.cpp; do
        while read -r included; do
            owner=${home[$included]:-}
            [ -n "$owner" ] || continue   # the standard library, Qt, a generated header
            if [ "${rank[$owner]}" -gt "${rank[$layer]}" ]; then
                fail "$layer/$(basename "$file") includes $owner/$included, a layer above it"
            fi
        done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    done
done

if qt=$(grep -l '^#include <Q' "$top"/rules/*.h "$top"/rules/*.cpp); then
    fail "the rules include Qt: $(echo $qt)"
fi

core_only=0
programs=0
for program in "$@"; do
    if [ "$program" = --core-only ]; then
        core_only=1
        continue
    fi
    programs=$((programs + 1))
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$needed" ] || fail "$program: readelf lists no library it needs"
    if grep -q 'libQt6Widgets' <<<"$needed"; then
        fail "$(basename "$program") links Qt Widgets"
    fi
    if [ "$core_only" -eq 1 ] && grep -q 'libQt6Gui' <<<"$needed"; then
        fail "$(basename "$program") links Qt Gui"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "layers: $failures faults" >&2
    exit 1
fi
echo "layers: ${#layers[@]} folders, each one layer; $programs programs without Qt Widgets"
