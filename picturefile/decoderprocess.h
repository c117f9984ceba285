// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file from outside read in a short-lived process of its own, confined before it reads a
// byte, so that a decoder's fault ends that process and not the game.
#pragma once

#include "picturefile.h"

#include <QByteArray>
#include <QList>

// The longest a decoder process may read by the clock, past which it is ended: twice the processor
// time the kernel allows it (kDecoderCpuSeconds), so that a machine busy with other work does not
// cost a player a picture the game takes.
inline constexpr int kDecoderWallMilliseconds = 10000;

// How to start a decoder process: a program, and the words it is started with before the request's.
struct DecoderCommand
{
    QByteArray program;
    QList<QByteArray> arguments;
};

// The decoder program beside the program that runs now (the game, or a suite), in its decoder role.
DecoderCommand gameDecoderCommand();

// Reads the file at path as request asks, in a decoder process started by command: the file is
// checked and opened here, and the process is handed its descriptor alone; it hands back the picture
// and nothing else. A process that crashes, is killed by its confinement or its limits, or is still
// reading after kDecoderWallMilliseconds is ended and the file refused (ReadUnsafely, with the signal
// that ended it, or 0 for the time); setting *stop ends it at once (Stopped).
PictureFile readPictureConfined(const DecoderCommand &command, const QByteArray &path, const PictureRequest &request,
                                const std::atomic_bool *stop = nullptr);
