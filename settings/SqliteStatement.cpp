// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SqliteStatement.h"

#include <sqlite3.h>
#include <utility>

// Wraps one SQLite statement whose compilation waits until it is needed. Binding and stepping go
// through prepared(), which compiles on first use; the column readers and reset() use the handle
// directly, so columns may be read only after a step has returned a row. The usual order is bind,
// step or run, read columns, reset. The object owns its statement but only borrows the connection,
// which must still be open at first use.
SqliteStatement::SqliteStatement(sqlite3 *db, QByteArray sql) : db_(db), sql_(std::move(sql)) {}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

// The source is left with neither connection nor handle, so destroying it finalizes nothing and
// stepping it reports misuse.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : db_(std::exchange(other.db_, nullptr)), sql_(std::move(other.sql_)),
      stmt_(std::exchange(other.stmt_, nullptr))
{}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        sql_ = std::move(other.sql_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

sqlite3_stmt *SqliteStatement::prepared()
{
    // A non-null connection means compilation has not been tried; clearing it below, even after a
    // failure, keeps a bad statement from being compiled again on each call.
    if (db_) {
        if (sqlite3_prepare_v3(db_, sql_.constData(), int(sql_.size()), SQLITE_PREPARE_PERSISTENT,
                               &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
        db_ = nullptr;
    }
    return stmt_;
}

void SqliteStatement::bind(int index, int64_t value)
{
    sqlite3_bind_int64(prepared(), index, value);
}

void SqliteStatement::bind(int index, const QString &text)
{
    // SQLite wants the length in bytes, so five UTF-16 units are passed as 10.
    sqlite3_bind_text16(prepared(), index, text.utf16(), int(text.size() * sizeof(char16_t)),
                        SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int index, const QByteArray &blob)
{
    // A zero-length blob, not NULL, for empty data.
    if (blob.isEmpty())
        sqlite3_bind_zeroblob(prepared(), index, 0);
    else
        sqlite3_bind_blob(prepared(), index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindTextView(int index, QByteArrayView text)
{
    // SQLite keeps only the pointer here, so the caller's buffer has to live until reset() clears
    // the binding.
    sqlite3_bind_text(prepared(), index, text.data(), int(text.size()), SQLITE_STATIC);
}

int SqliteStatement::step()
{
    sqlite3_stmt *stmt = prepared();
    return stmt ? sqlite3_step(stmt) : SQLITE_MISUSE;
}

bool SqliteStatement::run()
{
    int rc;
    while ((rc = step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

int64_t SqliteStatement::columnInt64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

QByteArrayView SqliteStatement::columnBytes(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt_, column));
    // An empty blob comes back as a null pointer with size 0, which makes an empty view.
    return QByteArrayView(data, sqlite3_column_bytes(stmt_, column));
}

QString SqliteStatement::columnText(int column) const
{
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(stmt_, column));
    return QString(reinterpret_cast<const QChar *>(text),
                   sqlite3_column_bytes16(stmt_, column) / int(sizeof(char16_t)));
}

void SqliteStatement::reset()
{
    // Resetting a statement that was never used is normal, and must not compile it.
    if (!stmt_)
        return;
    // sqlite3_reset leaves bound values in place, so they are cleared separately.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}
