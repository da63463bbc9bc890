#pragma once

#include <QString>
#include <optional>

struct sqlite3;

// The SQLite connection behind the settings store, opened as the store's contract asks:
// WAL with full sync and a generous busy timeout; a file that is not a usable store moved
// aside (with its -wal, -shm and -journal) for a fresh one; a file or folder that cannot be
// written opened for reading only; and when nothing can be opened at all, an empty store
// in memory that refuses every write.
struct StoreFile
{
    sqlite3 *db = nullptr; // owned by the caller, closed with sqlite3_close_v2
    bool writable = false;
    std::optional<QString> damagedFileKeptAs;
};

StoreFile openStoreFile(const QString &path);

// The store's tables: keys by parent and case-folded name (ids never reused, so a deleted
// key stays deleted for whoever still holds its id), values by key and case-folded name.
// Both keep the name as first written for display.
inline constexpr const char *storeSchema = R"sql(
CREATE TABLE IF NOT EXISTS registry_keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER NOT NULL,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    UNIQUE(parent, folded));
CREATE TABLE IF NOT EXISTS registry_values(
    key INTEGER NOT NULL,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY(key, folded)) WITHOUT ROWID;
)sql";
