#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws every built-in picture and icon into assets/. The output is committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build makeassets
QT_QPA_PLATFORM=offscreen build/tools/makeassets assets
echo "assets redrawn; review them, then commit"
