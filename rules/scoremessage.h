// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words that announce the score for a restored picture.
#pragma once

#include <string>

// "Complimenti! Hai realizzato <score> punti", for a game that took seconds.
std::string scoreMessage(double seconds);
