// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <functional>

// The regular files under a folder, subfolders included, as the index compares them with
// what it read before: a file whose size, modification time or inode changed is read again.
// Symbolic links are not followed (a link to a folder above would never end), and folders
// that cannot be read are passed over.
namespace FileTree {

struct File
{
    QByteArray path; // exact bytes
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    quint64 inode = 0;
};

// Calls `found` for each regular file under `folder` (path bytes, without a trailing '/');
// stops when it returns false.
void walk(const QByteArray &folder, const std::function<bool(const File &)> &found);

} // namespace FileTree
