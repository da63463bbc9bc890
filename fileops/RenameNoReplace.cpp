// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/RenameNoReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only errors that can mean the exclusive rename is unsupported lead to the fallback; others,
    // such as EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // link also fails with EEXIST when `to` is taken, so the fallback replaces nothing either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData()); // the file keeps its old name, as before
        return error;
    }
    return 0;
}
