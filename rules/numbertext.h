// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the counter and the score show them: plain decimal digits, a minus sign when negative.
#pragma once

#include <string>
#include <string_view>

// Reads a text such as "42" as a number; a text that does not start with one reads as 0.
double readNumber(std::string_view text);

// The shortest text that reads back as value: "1000", "-2340", never "1e+03" or "1,000".
std::string numberText(double value);
