// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/ReplacingCopy.h"

#include "fileops/RenameNoReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t ChunkSize = 1 << 20;

// A file descriptor closed on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    // Closes now, reporting the error a late write-back may only show here.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= size_t(written);
    }
    return 0;
}

// Copies the open source into the open target chunk by chunk; then the target gets the
// source's permission bits and times and is synced.
int copyContents(int source, int target, const struct stat &status,
                 const std::function<bool(qint64)> &progress)
{
    std::vector<char> buffer(ChunkSize);
    qint64 copied = 0;
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        if (const int error = writeAll(target, buffer.data(), size_t(got)))
            return error;
        copied += got;
        if (!progress(copied))
            return ECANCELED;
    }
    if (::fchmod(target, status.st_mode & 0777) != 0)
        return errno;
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    if (::futimens(target, times) != 0)
        return errno;
    if (::fsync(target) != 0)
        return errno;
    return 0;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Makes the rename that put the copy in place survive a crash; a folder that cannot be
// synced leaves the copy in place all the same.
void syncFolder(const QByteArray &folder)
{
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

int replacingCopy(const QByteArray &source, const QByteArray &destination, Placement placement,
                  struct stat &copied, const std::function<bool(qint64)> &progress)
{
    // Non-blocking, so a pipe in place of the file is refused instead of waited on.
    Descriptor in(::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0)
        return errno;
    if (::fstat(in.get(), &copied) != 0)
        return errno;
    if (S_ISDIR(copied.st_mode))
        return EISDIR;
    if (!S_ISREG(copied.st_mode))
        return EINVAL;

    const QByteArray folder = folderOf(destination);
    QByteArray temporary = folder + "/.listar-copy-XXXXXX";
    Descriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0)
        return errno;

    int error = copyContents(in.get(), out.get(), copied, progress);
    if (!error)
        error = out.close();
    if (!error) {
        if (placement == Placement::Replace)
            error = ::rename(temporary.constData(), destination.constData()) == 0 ? 0 : errno;
        else
            error = renameNoReplace(temporary, destination);
    }
    if (error) {
        ::unlink(temporary.constData());
        return error;
    }
    syncFolder(folder);
    return 0;
}
