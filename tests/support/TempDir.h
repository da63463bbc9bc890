// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A temporary folder for one test, removed with everything in it afterwards.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    QString path() const { return dir_.path(); }
    // Full path of `relative` inside the folder.
    QString filePath(const QString &relative) const { return dir_.filePath(relative); }
    // Creates a file (and its folders) with `content`; returns its full path.
    QString createFile(const QString &relative, const QByteArray &content = {}) const;
    // Creates a folder (and its parents); returns its full path.
    QString createDir(const QString &relative) const;

private:
    QTemporaryDir dir_;
};

// A second temporary folder on another file system than `than` (in /dev/shm), or none where
// there is no such file system.
std::unique_ptr<QTemporaryDir> otherFileSystemDir(const QString &than);
