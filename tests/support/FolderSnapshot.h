// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>

// Everything below `folder` as text, one entry a line, in byte order of the paths: the path
// relative to `folder`, its kind and permission bits, and for a file its modification time
// and contents, for a symbolic link its target. Names and contents are shown percent-encoded,
// so equal snapshots mean byte-identical trees, names included; a missing folder gives "".
std::string folderSnapshot(const QByteArray &folder);

// The contents of the file at `path`, read by its exact name; "<unreadable>" when it cannot be.
QByteArray fileContents(const QByteArray &path);
// Writes `content` as the whole file at `path`, by its exact name, making its folders. The
// folders are made by their bytes too: a name that is not UTF-8 would not survive a QString.
void writeFile(const QByteArray &path, const QByteArray &content);
// Whether anything is at `path`, a dangling symbolic link included.
bool exists(const QByteArray &path);
