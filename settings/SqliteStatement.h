// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite statement, prepared when it is first bound or stepped and then kept for the
// life of its connection, so a store opened only to read a few values never compiles its
// writing statements. A statement that failed to prepare stays invalid: every step of it
// reports an error, so a store whose statements could not be made finds nothing and writes
// nothing instead of crashing.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3 *db, QByteArray sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Parameters are numbered from 1, as in the SQL text (?1, ?2, ...). Text and blobs are
    // copied, so temporaries may be bound.
    void bind(int index, int64_t value);
    void bind(int index, const QString &text);
    void bind(int index, const QByteArray &blob);
    // UTF-8 text bound without a copy: `text` must outlive the statement's run.
    void bindTextView(int index, QByteArrayView text);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Steps to the end; true when the statement ran without error.
    bool run();

    int64_t columnInt64(int column) const;
    // Valid until the next step or reset.
    QByteArrayView columnBytes(int column) const;
    QString columnText(int column) const;

    // Ends the statement's run and clears its parameters. Until a statement is reset its
    // read snapshot stays open, so every user resets it before the call returns (see Use).
    void reset();

    // Resets the statement when it leaves scope.
    class Use
    {
    public:
        explicit Use(SqliteStatement &statement) : statement_(statement) {}
        ~Use() { statement_.reset(); }
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;
        SqliteStatement *operator->() const { return &statement_; }

    private:
        SqliteStatement &statement_;
    };

private:
    // The statement, prepared at the first call; null when that failed.
    sqlite3_stmt *prepared();

    sqlite3 *db_ = nullptr; // until the statement is prepared, or has failed to be
    QByteArray sql_;
    sqlite3_stmt *stmt_ = nullptr;
};
