// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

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
