// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalPath.h"

#include <QObject>

// Watches one folder, by its exact bytes, for entries that are created, deleted, renamed or
// change their attributes, and for the folder's own deletion. QFileSystemWatcher would do
// the same but takes the path as text and so cannot watch a folder whose name is not UTF-8.
// One inotify instance per watcher (there are 128 per user), made at the first watch.
class FolderWatcher : public QObject
{
    Q_OBJECT

public:
    explicit FolderWatcher(QObject *parent = nullptr);
    ~FolderWatcher() override;

    // Watches `folder` instead of the folder watched so far. When it cannot be watched (it is
    // gone, cannot be read, or the system has no watch left), none is.
    void watch(const LocalPath &folder);
    // Watches nothing.
    void stop();

signals:
    // Something changed in the watched folder; a burst of changes may come as one signal or
    // several.
    void changed();

private:
    void readEvents();

    int inotify_ = -1;
    int watch_ = -1;
};
