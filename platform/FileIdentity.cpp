// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileIdentity.h"

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    // Seconds alone would miss a second write within the same second, so the nanoseconds must
    // match too.
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FileIdentity::FileIdentity(const struct stat &status)
    : device(status.st_dev), inode(status.st_ino), size(status.st_size), modified(status.st_mtim),
      changed(status.st_ctim)
{}

std::optional<FileIdentity> FileIdentity::of(const QByteArray &path)
{
    struct stat status;
    // lstat reads the entry itself, so a symbolic link with no target still has an identity. Every
    // lstat failure, not only a missing entry, ends as nullopt.
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity(status);
}

bool FileIdentity::operator==(const FileIdentity &other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}
