// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store's calls against the same work done with raw SQLite prepared statements
// at the same durability (WAL, synchronous FULL, BEGIN IMMEDIATE .. COMMIT per write).

#include "ratio.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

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

// Runs `timed` and `other` once per iteration and counts the time of `timed` only.
template <class Timed, class Other>
void timeInterleaved(benchmark::State &state, const Timed &timed, const Other &other)
{
    for (auto _ : state) {
        other();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}

constexpr int repetitions = 9;

// The name under which Google Benchmark reports the median of a benchmark's repetitions.
std::string median(const std::string &name)
{
    return name + "/repeats:" + std::to_string(repetitions) + "/manual_time_median";
}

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

    const auto storeRead = [&] {
        benchmark::DoNotOptimize(store.readString(QStringLiteral("DirCopyPaste")));
        benchmark::DoNotOptimize(store.readInteger(QStringLiteral("style")));
    };
    const auto rawRead = [&] {
        benchmark::DoNotOptimize(raw.readText("DirCopyPaste"));
        benchmark::DoNotOptimize(raw.readInteger("style"));
    };
    // Each write changes the value: SQLite skips the disk for a row rewritten unchanged.
    int storeCount = 0;
    const auto storeWrite = [&] {
        store.writeString(QStringLiteral("DirCopyPaste"), folders[++storeCount % 2]);
    };
    int rawCount = 0;
    const auto rawWrite = [&] {
        const QByteArray &bytes = folderBytes[++rawCount % 2];
        raw.write("DirCopyPaste", SettingsStore::String, bytes.constData(), int(bytes.size()));
    };
    // Until a WAL file has grown to its checkpoint size, each sync also extends the file,
    // which costs several times more: both files get there before anything is measured.
    for (int n = 0; n < 1100; ++n) {
        storeWrite();
        rawWrite();
    }

    // The machine's other work (disk syncs above all) shifts single runs: every iteration
    // runs both kinds of call and times only its own, and the figures are medians of
    // repetitions run in random order.
    const auto add = [](const char *name, const auto &timed, const auto &other) {
        benchmark::RegisterBenchmark(name,
                                     [timed = &timed, other = &other](benchmark::State &state) {
                                         timeInterleaved(state, *timed, *other);
                                     })
            ->UseManualTime()
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly();
    };
    add("store_read", storeRead, rawRead);
    add("raw_read", rawRead, storeRead);
    add("store_write", storeWrite, rawWrite);
    add("raw_write", rawWrite, storeWrite);

    return bench::runWithGoals(argc, argv,
                               {{"store_read", median("store_read"), median("raw_read"), 1.5},
                                {"store_write", median("store_write"), median("raw_write"), 1.5}});
}
