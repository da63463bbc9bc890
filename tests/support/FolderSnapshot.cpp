// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FolderSnapshot.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns a directory tree into comparable text and offers file helpers that work on exact byte
// names. folderSnapshot() has collect() walk the tree recursively, filling one map shared by all
// levels; describe() makes each value, and shown() escapes names, targets and contents so that no
// byte in them can break the line format.
QByteArray shown(const QByteArray &bytes)
{
    // Slash and space stay readable. A percent sign is itself encoded, so the text stays
    // unambiguous: a newline becomes %0A, a literal %0A becomes %250A.
    return bytes.toPercentEncoding("/ ");
}

QByteArray describe(const QByteArray &path, const struct stat &status)
{
    const QByteArray mode = QByteArray::number(status.st_mode & 07777, 8);
    if (S_ISDIR(status.st_mode))
        return "folder " + mode;
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(4096, Qt::Uninitialized);
        // readlink adds no terminating null, so the returned size cuts the buffer; a failure gives
        // an empty target.
        const ssize_t size = ::readlink(path.constData(), target.data(), size_t(target.size()));
        return "link -> " + shown(target.left(size < 0 ? 0 : size));
    }
    return "file " + mode + " mtime " + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(status.st_mtim.tv_nsec)) + " [" + shown(fileContents(path)) +
           ']';
}

void collect(const QByteArray &root, const QByteArray &relative,
             std::map<QByteArray, QByteArray> &entries)
{
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
        struct stat status;
        // lstat describes a link itself, so a link to a folder is recorded as a link and not
        // entered, which also keeps link cycles from looping.
        if (::lstat((root + '/' + path).constData(), &status) != 0)
            continue;
        entries[path] = describe(root + '/' + path, status);
        if (S_ISDIR(status.st_mode))
            collect(root, path, entries);
    }
    ::closedir(dir);
}

} // namespace

std::string folderSnapshot(const QByteArray &folder)
{
    // The map sorts by path, so the arbitrary order of readdir does not reach the text.
    std::map<QByteArray, QByteArray> entries;
    collect(folder, {}, entries);
    std::string text;
    for (const auto &[path, description] : entries)
        text += (shown(path) + ' ' + description + '\n').toStdString();
    return text;
}

QByteArray fileContents(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    QByteArray contents;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        contents.append(buffer, got);
    ::close(fd);
    return contents;
}

void writeFile(const QByteArray &path, const QByteArray &content)
{
    // The search starts at index 1 to skip a leading slash: /a/b/f makes /a, then /a/b, parents
    // first.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0777); // an existing folder refuses harmlessly
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

bool exists(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0;
}
