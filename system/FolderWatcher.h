// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QObject>

class QSocketNotifier;

// A watch of one folder set up ahead, on any thread, for a FolderWatcher to take over: the
// start-up sets one up on its own thread before it reads the start folder, so a change made
// after that reading is still reported. Closed when nobody takes it.
class FolderWatch
{
public:
    FolderWatch() = default;
    // Watches `folder` as FolderWatcher::watch would; see there for a folder that cannot be.
    explicit FolderWatch(const LocalPath &folder);
    FolderWatch(FolderWatch &&other) noexcept;
    FolderWatch &operator=(FolderWatch &&other) noexcept;
    ~FolderWatch();

private:
    friend class FolderWatcher;

    int inotify_ = -1;
    int watch_ = -1;
};

// Watches one folder, by its exact bytes, for entries that are created, deleted, renamed or
// change their attributes, and for the folder's own deletion or renaming. QFileSystemWatcher
// would do the same but takes the path as text and so cannot watch a folder whose name is not
// UTF-8. One inotify instance per watcher (there are 128 per user), made at the first watch.
class FolderWatcher : public QObject
{
    Q_OBJECT

public:
    explicit FolderWatcher(QObject *parent = nullptr);
    ~FolderWatcher() override;

    // Watches `folder` instead of the folder watched so far. When it cannot be watched (it is
    // gone, cannot be read, or the system has no watch left), none is.
    void watch(const LocalPath &folder);
    // Watches the folder of `ahead` instead of the folder watched so far, by the watch made
    // ahead: from the moment it was made.
    void takeOver(FolderWatch ahead);
    // Watches nothing.
    void stop();

signals:
    // Something changed in the watched folder; a burst of changes may come as one signal or
    // several.
    void changed();

private:
    void readEvents();
    // Reads the events of the inotify instance `inotify` from now on, and closes the one
    // read so far.
    void listenTo(int inotify);

    int inotify_ = -1;
    int watch_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};
