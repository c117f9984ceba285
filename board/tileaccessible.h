// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A tile as assistive technology sees it: an image with a press action that does what Space does,
// so that switch access and scripts can play as well as read.
#pragma once

// Installed once, before the first tile is asked for its accessible interface.
void offerPressAction();
