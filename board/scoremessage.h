// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score for a restored picture and the words that announce it.
#pragma once

#include <string>

// 10000 less 10 a second, with no floor: a slow game scores below zero.
double scoreForSeconds(double seconds);

// "Complimenti! Hai realizzato <score> punti"
std::string scoreMessage(double seconds);
