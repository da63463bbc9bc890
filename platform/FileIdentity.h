// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>
#include <sys/stat.h>

// What tells one file from every other, and from itself once changed: its device and inode,
// its size, and its modification and status-change times to the nanosecond. The
// status-change time moves with every write, rename, change of mode or new link and cannot
// be set back by hand, so an equal identity means the very same file, untouched since.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    FileIdentity() = default;
    explicit FileIdentity(const struct stat &status);
    // The entry at `path` itself (a symbolic link is not followed), or nullopt when there is
    // none.
    static std::optional<FileIdentity> of(const QByteArray &path);

    bool operator==(const FileIdentity &other) const;
};
