// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/FileTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace FileTree {

// Each path is the folder, a '/' and the entry's name, so the root has to come as the empty
// folder: "" gives "/etc" where "/" would give "//etc".
void walk(const QByteArray &folder, const std::function<bool(const File &)> &found)
{
    // Folders still to read, depth first, without recursion: a tree may be deeper than a
    // stack goes.
    std::vector<QByteArray> folders{folder};
    while (!folders.empty()) {
        const QByteArray current = folders.back();
        folders.pop_back();
        DIR *dir = opendir(current.isEmpty() ? "/" : current.constData());
        if (!dir)
            continue;
        while (const dirent *entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            const QByteArray path = current + '/' + name;
            struct stat status;
            // Reports a link as itself, so it is neither a folder nor a regular file below and
            // drops out. An entry deleted since readdir fails here and is skipped.
            if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(status.st_mode)) {
                // Only noted here and opened after this folder is closed, so one directory stream
                // is open at a time however deep the tree.
                folders.push_back(path);
            } else if (S_ISREG(status.st_mode)) {
                const File file{path, qint64(status.st_size),
                                qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                                quint64(status.st_ino)};
                if (!found(file)) {
                    // This early way out passes by the closedir after the loop.
                    closedir(dir);
                    return;
                }
            }
        }
        closedir(dir);
    }
}

} // namespace FileTree
