// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchIndex.h"

#include "search/FileTree.h"
#include "search/PageText.h"
#include "search/SearchWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <sqlite3.h>

namespace {

// Keeps a full-text index of files in SQLite and brings it up to date folder by folder. An update
// loads what the index knows of the folder, walks the files there, reads those whose size, time or
// inode differ, writes them in batches, then drops the rows of files not met. Each text read gets
// a document number from a counter in the meta table, which joins a file's row to its words; a
// search follows that join back to paths. Failures pass through fail(), which keeps the message
// and rolls back. A null db_ means there is no usable index, and both update and find then give up
// at once.
constexpr int SchemaVersion = 1;
// Files read between two writes: a write is short, so another program's waits are too.
constexpr int BatchFiles = 500;
// 16 MiB of text. The limit is tested after a file is added, so a batch can pass it by the size of
// its last file.
constexpr qsizetype BatchBytes = 16 << 20;
// Old words are kept until they outnumber the live ones, and there are this many at least.
constexpr qint64 MinStaleToForget = 1000;

// One prepared statement, finalized when it goes.
class Statement
{
public:
    // A statement that does not prepare stays null. Callers may still chain binds on it, as the
    // failure comes out at step(), which answers SQLITE_ERROR.
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return statement_; }
    // Paths must be bound this way, as blobs: SQLite never finds a BLOB equal to a TEXT, and blobs
    // are compared byte by byte, which the ranges of under() rely on. SQLITE_TRANSIENT makes
    // SQLite copy the bytes, so a temporary will do.
    Statement &bind(int at, const QByteArray &bytes)
    {
        sqlite3_bind_blob(statement_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bindText(int at, const QByteArray &utf8)
    {
        sqlite3_bind_text(statement_, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int at, qint64 value)
    {
        sqlite3_bind_int64(statement_, at, value);
        return *this;
    }
    Statement &bindNull(int at)
    {
        sqlite3_bind_null(statement_, at);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
    // For statements run for their effect. The reset makes the statement ready to be bound and run
    // again, but does not clear its bindings: a parameter not bound anew keeps its last value.
    bool run()
    {
        const int result = step();
        sqlite3_reset(statement_);
        return result == SQLITE_DONE || result == SQLITE_ROW;
    }
    qint64 integer(int column) const { return sqlite3_column_int64(statement_, column); }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    QByteArray bytes(int column) const
    {
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement_, column)),
                          sqlite3_column_bytes(statement_, column));
    }

private:
    sqlite3_stmt *statement_ = nullptr;
};

// Runs several statements parted by semicolons and stops at the first that fails, so a group that
// must hold together needs a transaction around it.
bool execute(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The range of paths under `folder`: from "folder/" up to, not including, "folder0" ('0'
// follows '/').
std::pair<QByteArray, QByteArray> under(const QByteArray &folder)
{
    // For "/a/b" the range takes in "/a/b/x" but neither "/a/b-c", which sorts before it, nor
    // "/a/bc", which sorts after.
    return {folder + '/', folder + '0'};
}

// -1 when the key is missing or cannot be read; no valid version or count has that value.
qint64 metaValue(sqlite3 *db, const char *key)
{
    Statement read(db, "SELECT value FROM meta WHERE key = ?1");
    read.bindText(1, key);
    return read.step() == SQLITE_ROW ? read.integer(0) : -1;
}

// An UPDATE that matches no row succeeds too, so this counts on the rows holdsTheIndex() puts in.
bool setMetaValue(sqlite3 *db, const char *key, qint64 value)
{
    return Statement(db, "UPDATE meta SET value = ?2 WHERE key = ?1")
        .bindText(1, key)
        .bind(2, value)
        .run();
}

// Whether `db` holds nothing but this program's index, made now if it was empty.
bool holdsTheIndex(sqlite3 *db)
{
    // Set first, so that the statements below already wait up to ten seconds for another program's
    // lock.
    sqlite3_busy_timeout(db, 10000);
    if (!execute(db, "PRAGMA journal_mode=WAL") || !registerSearchTokenizer(db))
        return false;
    // FTS5 keeps its own tables under names such as words_data, hence the pattern; the underscore
    // is escaped because LIKE would take it for any character.
    Statement others(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT "
                         "IN ('meta', 'files', 'words') AND name NOT LIKE 'words\\_%' ESCAPE '\\'");
    if (others.step() != SQLITE_ROW || others.integer(0) != 0)
        return false;
    // OR IGNORE leaves the counters and version of an existing index alone. The version is written
    // here as a literal 1: it has to change together with SchemaVersion, or a newly made index
    // would be refused as well.
    const bool made =
        execute(db, "BEGIN IMMEDIATE") &&
        execute(db, "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS files(path BLOB PRIMARY KEY, size INTEGER NOT "
                    "NULL, modified INTEGER NOT NULL, inode INTEGER NOT NULL, doc INTEGER);"
                    "CREATE INDEX IF NOT EXISTS files_doc ON files(doc);"
                    "CREATE VIRTUAL TABLE IF NOT EXISTS words USING fts5(text, content='', "
                    "tokenize='listar');"
                    "INSERT OR IGNORE INTO meta VALUES ('version', 1), ('next_doc', 1), "
                    "('stale', 0);") &&
        execute(db, "COMMIT");
    if (!made) {
        execute(db, "ROLLBACK");
        return false;
    }
    return metaValue(db, "version") == SchemaVersion;
}

} // namespace

SearchIndex::SearchIndex(const QString &file) : file_(file)
{
    open();
}

SearchIndex::~SearchIndex()
{
    sqlite3_close(db_);
}

QString SearchIndex::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/listar/search.sqlite");
}

bool SearchIndex::open()
{
    QDir().mkpath(QFileInfo(file_).path());
    for (int attempt = 0; attempt < 2; ++attempt) {
        // NOMUTEX leaves out SQLite's own locking of the connection, so one thread at a time may
        // use this object.
        const int opened = sqlite3_open_v2(
            QFile::encodeName(file_).constData(), &db_,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (opened == SQLITE_OK && holdsTheIndex(db_)) {
            error_.clear();
            return true;
        }
        // SQLite usually gives a handle even when opening fails, and it has to be closed before
        // the file is moved.
        sqlite3_close(db_);
        db_ = nullptr;
        // Only the first failure moves the file away; the second attempt then starts with a new
        // one. If it cannot be moved, trying again would meet the same file.
        if (attempt == 0 && !setAside())
            break;
    }
    error_ = QStringLiteral("Не удалось открыть указатель поиска: ") + file_;
    return false;
}

bool SearchIndex::setAside()
{
    const QString aside = file_ + QStringLiteral(".damaged");
    // QFile::rename does not overwrite, so the file set aside earlier goes first. The -wal and
    // -shm files belong to the old database and must not be found beside a new one of the same
    // name.
    QFile::remove(aside);
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file_ + suffix);
    return QFile::rename(file_, aside);
}

bool SearchIndex::fail(const QString &what)
{
    if (!db_)
        return false;
    // The message is taken before ROLLBACK, which would replace it. Outside a transaction the
    // ROLLBACK merely fails, and its result is ignored.
    error_ = what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_));
    execute(db_, "ROLLBACK");
    const int code = sqlite3_errcode(db_);
    // A damaged index is made anew: the next search reads the files again.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        sqlite3_close(db_);
        db_ = nullptr;
        if (setAside())
            open();
    }
    return false;
}

bool SearchIndex::forgetWordsWhenStale()
{
    const qint64 stale = metaValue(db_, "stale");
    Statement live(db_, "SELECT count(*) FROM files WHERE doc IS NOT NULL");
    // With 200 live files the words go at 1000 stale documents, with 5000 live ones at 5000.
    if (live.step() != SQLITE_ROW || stale < std::max(MinStaleToForget, live.integer(0)))
        return true;
    // The index keeps no text to take old words out with: all go, and every file is read
    // again.
    return execute(db_, "BEGIN IMMEDIATE") &&
           execute(db_, "INSERT INTO words(words) VALUES ('delete-all');"
                        "UPDATE files SET doc = NULL, size = -1;"
                        "UPDATE meta SET value = 0 WHERE key = 'stale';") &&
           execute(db_, "COMMIT");
}

bool SearchIndex::update(const QByteArray &folder, Progress &progress,
                         const std::function<bool(const Progress &)> &report)
{
    if (!db_)
        return false;
    // Comes before the rows are loaded below, so that they already show the sizes and documents it
    // reset.
    if (!forgetWordsWhenStale())
        return fail(QStringLiteral("Не удалось обновить указатель поиска"));
    struct Known
    {
        qint64 size;
        qint64 modified;
        quint64 inode;
        qint64 doc; // 0: none
        bool seen = false;
    };
    QHash<QByteArray, Known> known;
    {
        const auto [from, to] = under(folder);
        Statement read(db_, "SELECT path, size, modified, inode, doc FROM files "
                            "WHERE path >= ?1 AND path < ?2");
        read.bind(1, from).bind(2, to);
        while (read.step() == SQLITE_ROW)
            known.insert(read.bytes(0), {read.integer(1), read.integer(2), quint64(read.integer(3)),
                                         read.isNull(4) ? 0 : read.integer(4)});
    }
    // The batch points into this vector, so it must not grow once the walk is over.
    std::vector<FileTree::File> files;
    FileTree::walk(folder, [&](const FileTree::File &file) {
        files.push_back(file);
        return true;
    });
    progress = Progress{};
    progress.found = int(files.size());

    struct Read
    {
        const FileTree::File *file;
        std::optional<QByteArray> text;
        qint64 oldDoc;
    };
    std::vector<Read> batch;
    qsizetype batchBytes = 0;
    qint64 stale = 0;
    const auto write = [&]() -> bool {
        if (!execute(db_, "BEGIN IMMEDIATE"))
            return false;
        // Read inside the transaction, since another program may have moved the counter on. From
        // 10, a batch of three files, one without text, uses 10 and 11 and leaves 12. Numbers are
        // not used twice, so old words never join to a newer file.
        qint64 next = metaValue(db_, "next_doc");
        Statement words(db_, "INSERT INTO words(rowid, text) VALUES (?1, ?2)");
        Statement remember(db_, "INSERT OR REPLACE INTO files VALUES (?1, ?2, ?3, ?4, ?5)");
        for (const Read &read : batch) {
            remember.bind(1, read.file->path)
                .bind(2, read.file->size)
                .bind(3, read.file->modified)
                .bind(4, qint64(read.file->inode));
            if (read.text) {
                if (!words.bind(1, next).bindText(2, *read.text).run())
                    return false;
                remember.bind(5, next++);
            } else {
                // Needed because the binding of the file before would otherwise stay. A file
                // without text is remembered all the same, so it is not read again until it
                // changes.
                remember.bindNull(5);
            }
            if (!remember.run())
                return false;
            stale += read.oldDoc ? 1 : 0;
        }
        const bool written = setMetaValue(db_, "next_doc", next) &&
                             setMetaValue(db_, "stale", metaValue(db_, "stale") + stale) &&
                             execute(db_, "COMMIT");
        progress.read += int(batch.size());
        batch.clear();
        batchBytes = 0;
        stale = 0;
        return written;
    };

    for (const FileTree::File &file : files) {
        ++progress.checked;
        const auto was = known.find(file.path);
        if (was != known.end()) {
            // Marked before the comparison: a changed file is still there and must not be
            // forgotten below.
            was->seen = true;
            if (was->size == file.size && was->modified == file.modified &&
                was->inode == file.inode)
                continue;
        }
        Read read{&file, PageText::ofFile(file.path), was == known.end() ? 0 : was->doc};
        batchBytes += read.text ? read.text->size() : 0;
        batch.push_back(std::move(read));
        if (int(batch.size()) >= BatchFiles || batchBytes >= BatchBytes) {
            if (!write())
                return fail(QStringLiteral("Не удалось записать указатель поиска"));
            if (report && !report(progress)) {
                // Files not reached yet are still unseen, so going on to the deletion would forget
                // files that exist.
                progress.stopped = true;
                return true;
            }
        }
    }
    if (!batch.empty() && !write())
        return fail(QStringLiteral("Не удалось записать указатель поиска"));

    // The files that are gone, and their words.
    if (!execute(db_, "BEGIN IMMEDIATE"))
        return fail(QStringLiteral("Не удалось записать указатель поиска"));
    Statement forget(db_, "DELETE FROM files WHERE path = ?1");
    for (auto gone = known.cbegin(); gone != known.cend(); ++gone) {
        if (gone->seen)
            continue;
        if (!forget.bind(1, gone.key()).run())
            return fail(QStringLiteral("Не удалось записать указатель поиска"));
        ++progress.forgotten;
        // Deleting the row only cuts the words off; they stay in the index and are counted towards
        // the next clearing.
        stale += gone->doc ? 1 : 0;
    }
    if (!setMetaValue(db_, "stale", metaValue(db_, "stale") + stale) || !execute(db_, "COMMIT"))
        return fail(QStringLiteral("Не удалось записать указатель поиска"));
    // The last report comes even when nothing was read, and its answer no longer matters.
    if (report)
        report(progress);
    return true;
}

std::vector<QByteArray> SearchIndex::find(const QByteArray &folder, const QString &match, int limit)
{
    std::vector<QByteArray> paths;
    if (!db_)
        return paths;
    const auto [from, to] = under(folder);
    // The join also leaves out stale words, whose documents no file row names. FTS5 gives better
    // matches a lower rank, so ascending order puts the best first.
    Statement query(db_, "SELECT files.path FROM words JOIN files ON files.doc = words.rowid "
                         "WHERE words MATCH ?1 AND files.path >= ?2 AND files.path < ?3 "
                         "ORDER BY words.rank LIMIT ?4");
    query.bindText(1, match.toUtf8()).bind(2, from).bind(3, to).bind(4, qint64(limit));
    int result;
    while ((result = query.step()) == SQLITE_ROW)
        paths.push_back(query.bytes(0));
    // Anything but SQLITE_DONE means the rows ended early, so the paths gathered so far are
    // dropped rather than passed off as the whole answer.
    if (result != SQLITE_DONE) {
        fail(QStringLiteral("Не удалось найти в указателе поиска"));
        paths.clear();
    }
    return paths;
}
