// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file read on a thread of its own, so that no file, however long it takes to decode, keeps
// the game's windows from painting and answering.
#pragma once

#include "picturefile.h"

#include <functional>

class QObject;

// How long a read may keep the windows waiting: a frame's time.
inline constexpr int kPictureWaitMs = 16;

// Runs read on Qt's thread pool and gives its result to done, on receiver's thread. A read over within
// kPictureWaitMs is handed to done before this returns, so that an ordinary picture is in place
// before the windows paint again; a longer one once it is over, unless receiver is gone by then.
void loadPicture(QObject *receiver, std::function<PictureFile()> read, std::function<void(const PictureFile &)> done);
