// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/TreeRemoval.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool isDotOrDotDot(const char *name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Removes everything in the folder open as `folder`, which it takes and closes. Each entry
// is first unlinked as it is (a file or a link); only a folder refuses that, and is entered
// by a descriptor that cannot pass through a link. True when nothing is left.
bool removeContents(int folder)
{
    DIR *dir = ::fdopendir(folder);
    if (!dir) {
        ::close(folder);
        return false;
    }
    bool removed = true;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (isDotOrDotDot(name) || ::unlinkat(::dirfd(dir), name, 0) == 0)
            continue;
        const int inner =
            errno == EISDIR
                ? ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                : -1;
        if (inner < 0 || !removeContents(inner) ||
            ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) != 0)
            removed = false;
    }
    ::closedir(dir);
    return removed;
}

} // namespace

bool removeTree(const QByteArray &path)
{
    if (::unlink(path.constData()) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR)
        return false;
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return folder >= 0 && removeContents(folder) && ::rmdir(path.constData()) == 0;
}
