// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the game does with arguments: it takes none to play, answers --help and --version, and
// refuses anything else as command-line programs do.
#pragma once

// For a start with arguments (argc > 1): prints the help, the version or what is wrong, opens no
// window, and gives the exit status: 0 for --help and --version, 2 for anything else.
int answerArguments(int argc, char *argv[]);
