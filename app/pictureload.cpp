// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureload.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QSemaphore>
#include <QThreadPool>

namespace {

// Shared by the reads and never cleared: one begun after stopAll finds it already set.
std::atomic_bool gameEnding{false};

} // namespace

PictureRead::PictureRead(std::function<PictureFile(const std::atomic_bool *stop)> read)
    : m_over(std::make_shared<QSemaphore>())
{
    auto promise = std::make_shared<QPromise<PictureFile>>();
    m_future = promise->future();
    promise->start();
    // The task holds its own shares of promise and semaphore, so it can outlive this object. The
    // permit comes after finish, so whoever acquires it finds the result ready.
    QThreadPool::globalInstance()->start([promise, over = m_over, read = std::move(read)] {
        promise->addResult(read(&gameEnding));
        promise->finish();
        over->release();
    });
}

void PictureRead::whenRead(QObject *receiver, std::function<void(const PictureFile &)> done)
{
    // Takes the only permit: a later call waits the full 16 ms, then gets the result through the
    // watcher.
    if (m_over->tryAcquire(1, kPictureWaitMs)) {
        done(m_future.result());
        return;
    }
    // The watcher belongs to the receiver: if the receiver goes first, so does the call.
    auto *watcher = new QFutureWatcher<PictureFile>(receiver);
    // Connected before setFuture, so that a read already over is not missed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(m_future);
}

void PictureRead::stopAll()
{
    // Set before the wait, which would otherwise last as long as the slowest decode.
    gameEnding = true;
    QThreadPool::globalInstance()->waitForDone();
}
