// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/FileIdentity.h"

// Snapshots the stat fields that identify a file and compares two snapshots field by field, so a
// single difference makes them unequal.
FileIdentity::FileIdentity(const struct stat &status)
    : device(status.st_dev), inode(status.st_ino), size(status.st_size), modified(status.st_mtim),
      mode(status.st_mode), owner(status.st_uid), group(status.st_gid)
{}

std::optional<FileIdentity> FileIdentity::of(const QByteArray &path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity(status);
}

bool FileIdentity::operator==(const FileIdentity &other) const
{
    // timespec has no equality operator of its own, so its seconds and nanoseconds are compared
    // separately.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           mode == other.mode && owner == other.owner && group == other.group;
}
