// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoremessage.h"

#include "numbertext.h"

// Turns elapsed seconds into points and an Italian message: 90 seconds gives 10000 - 900 = 9100.
double scoreForSeconds(double seconds)
{
    return 10000 - seconds * 10;
}

std::string scoreMessage(double seconds)
{
    return "Complimenti! Hai realizzato " + numberText(scoreForSeconds(seconds)) + " punti";
}
