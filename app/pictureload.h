// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file read on a thread of its own, so that no file, however long it takes to decode, keeps
// the game's windows from painting and answering.
#pragma once

#include "picturefile.h"

#include <QFuture>

#include <atomic>

#include <functional>
#include <memory>

class QObject;
class QSemaphore;

// How long a read may keep the windows waiting: a frame's time.
inline constexpr int kPictureWaitMs = 16;

// A read on Qt's thread pool, begun as it is made: the work the game does meanwhile (opening a
// board's windows) runs beside it.
class PictureRead
{
public:
    // read is given the flag that stops it at its next row.
    explicit PictureRead(std::function<PictureFile(const std::atomic_bool *stop)> read);

    // Ends every read, begun or to come, and waits for them: each ends its decoder process at once.
    static void stopAll();

    // Gives the result to done, on receiver's thread. A read over within kPictureWaitMs from now is
    // handed to done before this returns, so that an ordinary picture is in place before the windows
    // paint again; a longer one once it is over, unless receiver is gone by then.
    void whenRead(QObject *receiver, std::function<void(const PictureFile &)> done);

private:
    QFuture<PictureFile> m_future;
    std::shared_ptr<QSemaphore> m_over;
};
