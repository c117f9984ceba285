#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page as man renders it: no formatting warning, no stray control character in the text,
# and every key of the board named.
# Usage: manual-page.sh <the configured trevalo.6>
set -euo pipefail
page=$1
fail() { echo "manual-page: $*" >&2; exit 1; }
text=$(MANWIDTH=80 man --warnings -l "$page" 2>/tmp/manual-page.$$.err) || fail "man -l failed"
if [ -s /tmp/manual-page.$$.err ]; then cat /tmp/manual-page.$$.err >&2; rm -f /tmp/manual-page.$$.err; fail "formatting warnings"; fi
rm -f /tmp/manual-page.$$.err
# Form feeds and other control bytes in the source print as themselves: only newlines may remain.
if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' <<<"$text"; then
    LC_ALL=C grep -n $'[\x01-\x09\x0b-\x1f\x7f]' <<<"$text" | cat -A >&2
    fail "control characters in the rendered page"
fi
for key in 'Ctrl+Shift+Z, Ctrl+Y' 'Ctrl+Z' 'P, Pause' 'Return, Enter' 'click a tile'; do
    grep -qF -- "$key" <<<"$text" || fail "the page does not name $key"
done
echo "manual-page: the page renders cleanly"
