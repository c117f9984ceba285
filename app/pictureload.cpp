// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureload.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

void loadPicture(QObject *receiver, std::function<PictureFile()> read, std::function<void(const PictureFile &)> done)
{
    auto promise = std::make_shared<QPromise<PictureFile>>();
    auto over = std::make_shared<QSemaphore>();
    QFuture<PictureFile> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, over, read = std::move(read)] {
        promise->addResult(read());
        promise->finish();
        over->release();
    });
    if (over->tryAcquire(1, kPictureWaitMs)) {
        done(future.result());
        return;
    }
    // The watcher belongs to the receiver: if the receiver goes first, so does the call.
    auto *watcher = new QFutureWatcher<PictureFile>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(future);
}
