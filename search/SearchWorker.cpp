// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchWorker.h"

#include "search/SearchIndex.h"

#include <QThread>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The calling thread yields the CPU and the disk to every other that wants them: a nice of
// 19, and the idle class of the kernel's disk scheduler.
void yieldToEveryone()
{
    // On Linux a nice value belongs to a single thread, so passing the kernel's thread id lowers
    // this thread alone and leaves the rest of the process at its own priority.
    const auto thread = id_t(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, 19);
    constexpr int IoprioWhoProcess = 1;
    constexpr int IoprioClassIdle = 3;
    constexpr int IoprioClassShift = 13;
    // The class sits above the low 13 bits of the value, so idle is 3 << 13 = 24576.
    syscall(SYS_ioprio_set, IoprioWhoProcess, int(thread), IoprioClassIdle << IoprioClassShift);
}

} // namespace

SearchWorker::SearchWorker(const QString &indexFile, QObject *parent)
    : QObject(parent), indexFile_(indexFile)
{
    // The signals carrying this type are emitted on the search thread, and a queued connection can
    // copy only argument types known to the meta-object system.
    qRegisterMetaType<std::vector<QByteArray>>();
}

SearchWorker::~SearchWorker()
{
    stop();
}

bool SearchWorker::isRunning() const
{
    // A search that ended by itself leaves `thread_` set until the next stop(), so the pointer
    // alone doesn't tell.
    return thread_ && thread_->isRunning();
}

void SearchWorker::stop()
{
    if (!thread_)
        return;
    // The search sees the flag only in its progress callback, so the wait can last as long as one
    // batch.
    stopping_->store(true);
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

void SearchWorker::start(const QByteArray &folder, const SearchQuery &query, int limit)
{
    stop();
    // Each search gets its own flag, shared with its lambda.
    stopping_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = QThread::create(
        [this, folder, match = query.match, limit, stopping = stopping_, file = indexFile_] {
            yieldToEveryone();
            SearchIndex index(file);
            SearchIndex::Progress progress;
            const bool updated =
                index.error().isEmpty() &&
                index.update(folder, progress, [&](const SearchIndex::Progress &sofar) {
                    emit progressed(sofar.checked, sofar.found);
                    if (stopping->load())
                        return false;
                    // With 200 of 500 files checked the partial hits are sent; at 500 of 500
                    // finished() brings them.
                    if (sofar.checked < sofar.found)
                        emit hitsFound(index.find(folder, match, limit));
                    return true;
                });
            const std::vector<QByteArray> hits =
                updated ? index.find(folder, match, limit) : std::vector<QByteArray>();
            emit finished(hits, progress.stopped, index.error());
        });
    thread_->start();
}
