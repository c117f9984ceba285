// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoremessage.h"

#include "numbertext.h"
#include "score.h"

std::string scoreMessage(double seconds)
{
    return "Complimenti! Hai realizzato " + numberText(scoreForSeconds(seconds)) + " punti";
}
