// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FolderWatcher.h"

#include <QSocketNotifier>
#include <array>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace {

// What a folder watch reports: the changes of its list of entries, not of their contents,
// and the folder leaving its place (deleted, or renamed away).
constexpr uint32_t WatchedEvents =
    IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Non-blocking, so that the read loop in readEvents() ends once the queue is empty instead of
// hanging; close-on-exec keeps the descriptor out of programs started from here.
int newInstance()
{
    return ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

// Gives -1 on failure, which includes a path that is not a folder, because of IN_ONLYDIR.
int addWatch(int inotify, const LocalPath &folder)
{
    return ::inotify_add_watch(inotify, folder.bytes().constData(), WatchedEvents);
}

} // namespace

FolderWatch::FolderWatch(const LocalPath &folder) : inotify_(newInstance())
{
    if (inotify_ >= 0)
        watch_ = addWatch(inotify_, folder);
}

// The source is left with -1 in both fields, so its destructor closes nothing.
FolderWatch::FolderWatch(FolderWatch &&other) noexcept
    : inotify_(std::exchange(other.inotify_, -1)), watch_(std::exchange(other.watch_, -1))
{}

FolderWatch &FolderWatch::operator=(FolderWatch &&other) noexcept
{
    // Without this test, a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (inotify_ >= 0)
            ::close(inotify_);
        inotify_ = std::exchange(other.inotify_, -1);
        watch_ = std::exchange(other.watch_, -1);
    }
    return *this;
}

FolderWatch::~FolderWatch()
{
    // Closing the instance also drops its watches, so none is removed by hand.
    if (inotify_ >= 0)
        ::close(inotify_);
}

FolderWatcher::FolderWatcher(QObject *parent) : QObject(parent) {}

FolderWatcher::~FolderWatcher()
{
    if (inotify_ >= 0)
        ::close(inotify_);
}

void FolderWatcher::watch(const LocalPath &folder)
{
    stop();
    if (inotify_ < 0) {
        const int inotify = newInstance();
        if (inotify < 0)
            return;
        listenTo(inotify);
    }
    watch_ = addWatch(inotify_, folder);
}

void FolderWatcher::takeOver(FolderWatch ahead)
{
    stop();
    // With no instance to take, the watcher's own one stays open for a later watch().
    if (ahead.inotify_ < 0)
        return;
    // Ownership of the descriptor moves here, so the destructor of `ahead` cannot close it. Events
    // queued since that watch began are still unread and reach readEvents().
    listenTo(std::exchange(ahead.inotify_, -1));
    watch_ = std::exchange(ahead.watch_, -1);
}

void FolderWatcher::listenTo(int inotify)
{
    // The old notifier goes before its descriptor is closed, so it never listens on a closed or
    // reused number.
    delete notifier_;
    if (inotify_ >= 0)
        ::close(inotify_);
    inotify_ = inotify;
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
}

void FolderWatcher::stop()
{
    if (watch_ >= 0)
        ::inotify_rm_watch(inotify_, watch_);
    watch_ = -1;
}

void FolderWatcher::readEvents()
{
    // Events of a watch already removed (the last of them says so: IN_IGNORED) are left
    // unreported: they belong to a folder no longer watched.
    bool anyChange = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    ssize_t size;
    while ((size = ::read(inotify_, buffer.data(), buffer.size())) > 0) {
        for (ssize_t at = 0; at < size;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            if (event.wd == watch_ && !(event.mask & IN_IGNORED))
                anyChange = true;
            // Records vary in length: a 16-byte header with a 16-byte padded name moves `at` by
            // 32.
            at += ssize_t(sizeof event) + ssize_t(event.len);
        }
    }
    // However many events were drained, one signal is sent, after the reading is done.
    if (anyChange)
        emit changed();
}
