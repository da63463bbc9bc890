// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>
#include <sys/stat.h>

// What tells one file from every other, and from itself once changed by someone else: its
// device and inode, its size, its modification time to the nanosecond, its type and
// permission bits and its owner. Not its status-change time: that moves with every rename,
// also with the program's own (an undo, a restore from the trash), so a file the program
// only moved about would no longer be known as itself.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;

    FileIdentity() = default;
    explicit FileIdentity(const struct stat &status);
    // The entry at `path` itself (a symbolic link is not followed), or nullopt when there is
    // none.
    static std::optional<FileIdentity> of(const QByteArray &path);

    bool operator==(const FileIdentity &other) const;
};
