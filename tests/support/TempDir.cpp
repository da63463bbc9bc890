// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <ftw.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

int removeEntry(const char *path, const struct stat *, int, struct FTW *where)
{
    if (where->level > 0)
        std::remove(path);
    return 0; // what cannot be removed is left for QTemporaryDir, which keeps trying
}

} // namespace

TempDir::TempDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // QTemporaryDir finds entries by their names as text, so it cannot remove a name that is
    // not UTF-8: everything goes by its bytes first, deepest first.
    ::nftw(QFile::encodeName(dir_.path()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString TempDir::createFile(const QString &relative, const QByteArray &content) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + full.toStdString());
    return full;
}

QString TempDir::createDir(const QString &relative) const
{
    const QString full = filePath(relative);
    if (!QDir().mkpath(full))
        throw std::runtime_error("cannot create " + full.toStdString());
    return full;
}

std::unique_ptr<QTemporaryDir> otherFileSystemDir(const QString &than)
{
    struct stat here, there;
    if (::stat(QFile::encodeName(than).constData(), &here) != 0 ||
        ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev)
        return nullptr;
    auto other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/listar-test-XXXXXX"));
    return other->isValid() ? std::move(other) : nullptr;
}
