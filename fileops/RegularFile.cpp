// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ENOTDIR means that a part of the path is not a folder, so no such file can exist; every other
// error, such as EACCES, becomes Denied.
RegularFile::Check reasonOf(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularFile::Check::Missing
                                               : RegularFile::Check::Denied;
}

} // namespace

namespace RegularFile {

Check check(const QByteArray &path)
{
    struct stat status;
    // Links are followed: a link to a regular file is Regular, a dangling one Missing.
    if (::stat(path.constData(), &status) != 0)
        return reasonOf(errno);
    return S_ISREG(status.st_mode) ? Check::Regular : Check::NotRegular;
}

std::unique_ptr<QFile> open(const QByteArray &path, Check &why)
{
    why = check(path);
    if (why != Check::Regular)
        return nullptr;
    // With O_NONBLOCK a FIFO opens at once instead of waiting for a writer; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = reasonOf(errno);
        return nullptr;
    }
    struct stat status;
    // This looks at the opened file itself, as the path may name another one since the check.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        why = Check::NotRegular;
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    // QFile owns the descriptor only once this open succeeds; until then it must be closed by
    // hand.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = Check::Denied;
        return nullptr;
    }
    return file;
}

bool write(const QByteArray &path, const QByteArray &content)
{
    // A missing file passes, since the open below creates it.
    if (check(path) == Check::NotRegular)
        return false;
    const int fd = ::open(path.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    QFile file;
    struct stat status;
    // The flush is part of the result because write may only fill QFile's buffer.
    const bool written = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                         file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                         file.write(content) == content.size() && file.flush();
    // Not open means that QFile never took the descriptor; otherwise its destructor closes it.
    if (!file.isOpen())
        ::close(fd);
    return written;
}

} // namespace RegularFile
