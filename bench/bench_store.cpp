// The settings store's calls against the same work done with raw SQLite prepared statements
// at the same durability (WAL, synchronous FULL, BEGIN IMMEDIATE .. COMMIT per write).

#include "ratio.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>

namespace {

const QString programsKey = QStringLiteral("\\Software\\Зурбел\\листарь\\программы");
const QString folders[2] = {QStringLiteral("/home/пользователь/Документы/страницы"),
                            QStringLiteral("/home/пользователь/Документы/картинки")};

// The baseline: one table of typed values, each call one prepared statement.
class RawStore
{
public:
    explicit RawStore(const QString &path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot open the baseline database");
        sqlite3_busy_timeout(db_, 30000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("CREATE TABLE vals(key INTEGER, name TEXT, type INTEGER, data BLOB, "
             "PRIMARY KEY(key, name)) WITHOUT ROWID");
        select_ = prepare("SELECT type, data FROM vals WHERE key = ?1 AND name = ?2");
        upsert_ =
            prepare("INSERT OR REPLACE INTO vals(key, name, type, data) VALUES(1, ?1, ?2, ?3)");
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
    }
    ~RawStore()
    {
        for (sqlite3_stmt *stmt : {select_, upsert_, begin_, commit_})
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    void write(const char *name, int type, const void *data, int size)
    {
        step(begin_);
        sqlite3_bind_text(upsert_, 1, name, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, type);
        sqlite3_bind_blob(upsert_, 3, data, size, SQLITE_STATIC);
        step(upsert_);
        step(commit_);
    }

    const char *readText(const char *name)
    {
        sqlite3_bind_int64(select_, 1, 1);
        sqlite3_bind_text(select_, 2, name, -1, SQLITE_STATIC);
        const char *text = nullptr;
        if (sqlite3_step(select_) == SQLITE_ROW)
            text = static_cast<const char *>(sqlite3_column_blob(select_, 1));
        benchmark::DoNotOptimize(text);
        sqlite3_reset(select_);
        return text;
    }

    int32_t readInteger(const char *name)
    {
        sqlite3_bind_int64(select_, 1, 1);
        sqlite3_bind_text(select_, 2, name, -1, SQLITE_STATIC);
        int32_t number = 0;
        if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_bytes(select_, 1) == 4)
            std::memcpy(&number, sqlite3_column_blob(select_, 1), 4);
        sqlite3_reset(select_);
        return number;
    }

private:
    void exec(const char *sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return stmt;
    }
    static void step(sqlite3_stmt *stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw std::runtime_error("baseline statement failed");
        sqlite3_reset(stmt);
    }

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *select_ = nullptr, *upsert_ = nullptr, *begin_ = nullptr, *commit_ = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("registry.sqlite")));
    store.setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
    store.openKey(programsKey, true);
    store.writeString(QStringLiteral("DirCopyPaste"), folders[0]);
    store.writeInteger(QStringLiteral("style"), 2);

    RawStore raw(dir.filePath(QStringLiteral("raw.sqlite")));
    const QByteArray folderBytes[2] = {folders[0].toUtf8().append('\0'),
                                       folders[1].toUtf8().append('\0')};
    const int32_t style = 2;
    raw.write("DirCopyPaste", SettingsStore::String, folderBytes[0].constData(),
              int(folderBytes[0].size()));
    raw.write("style", SettingsStore::DWord, &style, sizeof style);

    benchmark::RegisterBenchmark("store_read", [&](benchmark::State &state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.readString(QStringLiteral("DirCopyPaste")));
            benchmark::DoNotOptimize(store.readInteger(QStringLiteral("style")));
        }
    });
    benchmark::RegisterBenchmark("raw_read", [&](benchmark::State &state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(raw.readText("DirCopyPaste"));
            benchmark::DoNotOptimize(raw.readInteger("style"));
        }
    });
    // Each write changes the value: SQLite skips the disk for a row rewritten unchanged.
    benchmark::RegisterBenchmark("store_write", [&](benchmark::State &state) {
        int n = 0;
        for (auto _ : state)
            store.writeString(QStringLiteral("DirCopyPaste"), folders[++n % 2]);
    });
    benchmark::RegisterBenchmark("raw_write", [&](benchmark::State &state) {
        int n = 0;
        for (auto _ : state) {
            const QByteArray &bytes = folderBytes[++n % 2];
            raw.write("DirCopyPaste", SettingsStore::String, bytes.constData(), int(bytes.size()));
        }
    });

    return bench::runWithGoals(argc, argv,
                               {{"store_read", "store_read", "raw_read", 1.5},
                                {"store_write", "store_write", "raw_write", 1.5}});
}
