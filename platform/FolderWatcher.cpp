// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderWatcher.h"

#include <QSocketNotifier>
#include <array>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// What a folder watch reports: the changes of its list of entries, not of their contents.
constexpr uint32_t WatchedEvents =
    IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_ONLYDIR;

} // namespace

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
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ < 0)
            return;
        auto *notifier = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
    }
    watch_ = ::inotify_add_watch(inotify_, folder.bytes().constData(), WatchedEvents);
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
            at += ssize_t(sizeof event) + ssize_t(event.len);
        }
    }
    if (anyChange)
        emit changed();
}
