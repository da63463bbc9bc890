// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <memory>

// The files the browser reads and writes: regular files only, found by their exact path
// bytes. A FIFO, a device, a socket or a folder is refused before anything opens it: opening
// a FIFO waits for the other end (the program would hang), opening a device may act on the
// device.
namespace RegularFile {

enum class Check
{
    Regular,
    Missing,
    NotRegular,
    Denied,
};

Check check(const QByteArray &path);

// The regular file at `path` opened for reading, or nullptr with the reason in `why`. A file
// swapped for a FIFO between the check and the opening is still refused, without waiting.
std::unique_ptr<QFile> open(const QByteArray &path, Check &why);

// Writes `content` as the whole file at `path`, made or replaced. False when that failed or
// `path` names something other than a regular file.
bool write(const QByteArray &path, const QByteArray &content);

} // namespace RegularFile
