// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

struct sqlite3;

// The SQLite connection behind the settings store, opened as the store's contract asks:
// WAL with full sync and a generous busy timeout; a file that is not a usable store, or
// anything but a regular file at its place (a folder, a pipe), moved aside (with its -wal,
// -shm and -journal) for a fresh one; a file or folder that cannot be written opened for
// reading only; and when nothing can be opened at all, an empty store
// in memory that refuses every write.
struct StoreFile
{
    sqlite3 *db = nullptr; // owned by the caller, closed with sqlite3_close_v2
    bool writable = false;
    std::optional<QString> damagedFileKeptAs;
};

StoreFile openStoreFile(const QString &path);
