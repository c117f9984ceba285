// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Trevalo's decoder program: started by the game for one picture file, it confines itself, decodes
// the file it was handed and writes the picture back (decoderchild.h).
#include "decoderchild.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> status = runAsPictureDecoder(argc, argv))
        return *status;
    return 2;
}
