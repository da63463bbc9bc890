// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/StoreFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace {

// Long enough that another running copy's write (a few milliseconds each) never makes ours
// fail; short enough that a copy stuck holding the lock does not hang this one for good.
constexpr int busyTimeoutMs = 30000;

// The store's tables: keys by parent and case-folded name (ids never reused, so a deleted
// key stays deleted for whoever still holds its id), values by key and case-folded name.
// Both keep the name as first written for display. Root keys have the parent 0.
constexpr const char *storeSchema = R"sql(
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

constexpr const char *sidecarSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Health
{
    Usable,
    Damaged,     // the file is not a store: move it aside
    Unavailable, // it cannot be opened this way (no rights, no folder): try another way
};

enum class Mode
{
    ReadWrite,
    ReadOnly,
    Immutable
};

struct Attempt
{
    sqlite3 *db = nullptr;
    Health health = Health::Unavailable;
    bool writable = false;
};

Health healthOf(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Health::Damaged
                                                                 : Health::Unavailable;
}

// Runs one statement to its end. `firstRow` receives the first column of the first row.
int execute(sqlite3 *db, const char *sql, QByteArray *firstRow = nullptr)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    bool first = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && first && firstRow)
            *firstRow = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        first = first && rc != SQLITE_ROW;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The file has proved to be a store: closing may checkpoint its WAL into it again.
Health usable(sqlite3 *db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Health::Usable;
}

Health setUp(sqlite3 *db, Mode mode, bool &writable)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Until the file has proved to be a store, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (mode != Mode::Immutable) {
        if (const int rc = execute(db, "PRAGMA journal_mode=WAL"); rc != SQLITE_OK)
            return healthOf(rc);
    }
    if (const int rc = execute(db, "PRAGMA synchronous=FULL"); rc != SQLITE_OK)
        return healthOf(rc);
    QByteArray verdict;
    if (const int rc = execute(db, "PRAGMA quick_check(1)", &verdict); rc != SQLITE_OK)
        return healthOf(rc);
    if (verdict != "ok")
        return Health::Damaged;

    // A store made before has its tables: check them first, so opening it takes no write
    // lock. Tables of another shape make a writable file unusable. A read-only file without
    // the tables is simply an empty store.
    const auto tablesFit = [db] {
        return execute(db, "SELECT id, parent, name, folded FROM registry_keys LIMIT 0") ==
                   SQLITE_OK &&
               execute(db, "SELECT key, name, folded, type, data FROM registry_values LIMIT 0") ==
                   SQLITE_OK;
    };
    writable = !sqlite3_db_readonly(db, "main");
    if (tablesFit())
        return usable(db);
    if (writable) {
        const QByteArray create = QByteArray("BEGIN IMMEDIATE;") + storeSchema + "COMMIT;";
        if (const int rc = sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if ((rc & 0xff) != SQLITE_READONLY)
                return healthOf(rc);
            writable = false;
        }
    }
    if (!tablesFit() && writable)
        return Health::Damaged;
    return usable(db);
}

Attempt attempt(const QString &path, Mode mode)
{
    QByteArray name = QFile::encodeName(path);
    int flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite) {
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else if (mode == Mode::Immutable) {
        // Reads the file as it is, without the -shm a read-only folder cannot hold.
        name = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    Attempt result;
    const int rc = sqlite3_open_v2(name.constData(), &result.db, flags, nullptr);
    result.health = rc == SQLITE_OK ? setUp(result.db, mode, result.writable) : healthOf(rc);
    if (result.health != Health::Usable) {
        sqlite3_close_v2(result.db);
        result.db = nullptr;
    }
    return result;
}

// An empty store that refuses every write: what is left when no file can be opened.
Attempt emptyInMemory()
{
    Attempt result;
    sqlite3_open(":memory:", &result.db);
    sqlite3_exec(result.db, storeSchema, nullptr, nullptr, nullptr);
    result.health = Health::Usable;
    return result;
}

bool anyExists(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    for (const char *suffix : sidecarSuffixes)
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return true;
    return false;
}

// Moves the damaged file (or whatever else stands at `path`) and its SQLite side files to a
// new unused name beside it; nothing is deleted. Returns the new name, or nothing when it
// could not be moved.
std::optional<QString> moveAside(const QString &path)
{
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        const QString kept = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (anyExists(kept))
            continue;
        if (!QFile::rename(path, kept))
            return std::nullopt;
        for (const char *suffix : sidecarSuffixes)
            if (QFileInfo::exists(path + QLatin1String(suffix)))
                QFile::rename(path + QLatin1String(suffix), kept + QLatin1String(suffix));
        return kept;
    }
    return std::nullopt;
}

} // namespace

StoreFile openStoreFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreFile result;
    // A folder, a pipe or a device where the file should be can never be the store (and a
    // pipe could hang the opening): it is set aside like a damaged file, untouched.
    const QFileInfo found(path);
    if (found.exists() && !found.isFile())
        result.damagedFileKeptAs = moveAside(path);
    Attempt opened = attempt(path, Mode::ReadWrite);
    if (opened.health == Health::Damaged) {
        result.damagedFileKeptAs = moveAside(path);
        if (result.damagedFileKeptAs)
            opened = attempt(path, Mode::ReadWrite);
    }
    if (opened.health == Health::Unavailable)
        opened = attempt(path, Mode::ReadOnly);
    if (opened.health == Health::Unavailable)
        opened = attempt(path, Mode::Immutable);
    if (opened.health != Health::Usable)
        opened = emptyInMemory();
    result.db = opened.db;
    result.writable = opened.writable;
    return result;
}
