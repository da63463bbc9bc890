// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

#include "names/ReversibleText.h"
#include "settings/FoldedName.h"
#include "settings/SqliteStatement.h"
#include "settings/StoreFile.h"
#include "system/ListarError.h"

#include <QDir>
#include <QStandardPaths>
#include <sqlite3.h>

namespace {

constexpr char16_t separator = u'\\';

ListarError failedToGet(const QString &name)
{
    return ListarError(QStringLiteral("Failed to get data for '%1'").arg(name));
}

ListarError failedToSet(const QString &name)
{
    return ListarError(QStringLiteral("Failed to set data for '%1'").arg(name));
}

ListarError invalidType(const QString &name)
{
    return ListarError(QStringLiteral("Invalid data type for '%1'").arg(name));
}

// `base` followed by `names`, one separator between each.
QString joinPath(QString base, const QStringList &names)
{
    for (const QString &name : names) {
        if (!base.endsWith(separator))
            base += separator;
        base += name;
    }
    return base;
}

} // namespace

struct SettingsStore::Private
{
    // Where a key path starts and the names to follow from there.
    struct Target
    {
        int64_t from = 0; // 0: above the root keys, so `names` starts with the root key
        QStringList names;
        QString displayPath;
    };

    // Closes the file after the statements (declared later) are finalized.
    struct Connection
    {
        sqlite3 *db = nullptr;
        ~Connection() { sqlite3_close_v2(db); }
    };

    // Every write runs in one BEGIN IMMEDIATE transaction: it takes the write lock (waiting
    // for another running copy's write) before it reads anything, so it never fails on a
    // snapshot that went stale. Rolls back unless committed. Inside a batch (see
    // SettingsStore::transaction) it is part of the batch's transaction: its commit only
    // succeeds, and a failure marks the whole batch failed.
    class WriteTransaction
    {
    public:
        explicit WriteTransaction(Private &d)
            : d_(d), inBatch_(d.batchOpen), open_(inBatch_ || (d.writable && d.begin.run()))
        {
            d.begin.reset();
        }
        ~WriteTransaction()
        {
            if (!open_)
                return;
            if (inBatch_) {
                d_.batchFailed = true;
                return;
            }
            d_.rollback.run();
            d_.rollback.reset();
        }
        WriteTransaction(const WriteTransaction &) = delete;
        WriteTransaction &operator=(const WriteTransaction &) = delete;

        bool isOpen() const { return open_; }
        bool commit()
        {
            if (inBatch_) {
                open_ = false;
                return true;
            }
            const bool committed = d_.commit.run();
            d_.commit.reset();
            open_ = !committed;
            return committed;
        }

    private:
        Private &d_;
        const bool inBatch_;
        bool open_;
    };

    explicit Private(const QString &filePath)
    {
        StoreFile file = openStoreFile(filePath);
        connection.db = file.db;
        writable = file.writable;
        damagedFileKeptAs = file.damagedFileKeptAs;
        sqlite3 *db = connection.db;
        begin = {db, "BEGIN IMMEDIATE"};
        commit = {db, "COMMIT"};
        rollback = {db, "ROLLBACK"};
        findKey = {db, "SELECT id FROM registry_keys WHERE parent = ?1 AND folded = ?2"};
        keyExists = {db, "SELECT 1 FROM registry_keys WHERE id = ?1"};
        insertKey = {db, "INSERT INTO registry_keys(parent, name, folded) VALUES(?1, ?2, ?3)"};
        findValue = {db, "SELECT type, data FROM registry_values WHERE key = ?1 AND folded = ?2"};
        // Only into a key that still exists; a value rewritten under another spelling
        // keeps the name it was first written with.
        storeValue = {db, "INSERT INTO registry_values(key, name, folded, type, data) "
                          "SELECT ?1, ?2, ?3, ?4, ?5 "
                          "WHERE EXISTS (SELECT 1 FROM registry_keys WHERE id = ?1) "
                          "ON CONFLICT(key, folded) DO UPDATE "
                          "SET type = excluded.type, data = excluded.data"};
        removeValue = {db, "DELETE FROM registry_values WHERE key = ?1 AND folded = ?2"};
        // The key ?1 and every key below it.
        const QByteArray tree = "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT k.id "
                                "FROM registry_keys k JOIN tree ON k.parent = tree.id) ";
        removeTreeValues = {
            db, tree + "DELETE FROM registry_values WHERE key IN (SELECT id FROM tree)"};
        removeTreeKeys = {db, tree + "DELETE FROM registry_keys WHERE id IN (SELECT id FROM tree)"};
        listSubKeys = {db, "SELECT name FROM registry_keys WHERE parent = ?1 ORDER BY folded"};
        listValues = {db, "SELECT name FROM registry_values WHERE key = ?1 ORDER BY folded"};
    }

    Target target(const QString &path) const
    {
        const QStringList names = path.split(separator, Qt::SkipEmptyParts);
        if (path.startsWith(separator) || !currentKey)
            return {0, QStringList{rootKey} + names, joinPath(QString(separator), names)};
        return {*currentKey, names, joinPath(currentPath, names)};
    }

    bool exists(int64_t key)
    {
        const SqliteStatement::Use query(keyExists);
        query->bind(1, key);
        return query->step() == SQLITE_ROW;
    }

    // The key reached from `target`. With `create`, inside a write transaction, the
    // missing keys along the way are made.
    std::optional<int64_t> walk(const Target &target, bool create)
    {
        if (target.from != 0 && !exists(target.from))
            return std::nullopt;
        int64_t key = target.from;
        for (const QString &name : target.names) {
            const FoldedName folded(name);
            {
                const SqliteStatement::Use query(findKey);
                query->bind(1, key);
                query->bindTextView(2, folded.bytes());
                if (query->step() == SQLITE_ROW) {
                    key = query->columnInt64(0);
                    continue;
                }
            }
            if (!create)
                return std::nullopt;
            const SqliteStatement::Use insert(insertKey);
            insert->bind(1, key);
            insert->bind(2, name);
            insert->bindTextView(3, folded.bytes());
            if (!insert->run())
                return std::nullopt;
            key = sqlite3_last_insert_rowid(connection.db);
        }
        return key;
    }

    // Calls `visit(type, data)` while the value's row is at hand; false when the current
    // key holds no such value (or there is no current key).
    template <class Visit> bool find(const QString &name, Visit &&visit)
    {
        if (!currentKey)
            return false;
        const FoldedName folded(name);
        const SqliteStatement::Use query(findValue);
        query->bind(1, *currentKey);
        query->bindTextView(2, folded.bytes());
        if (query->step() != SQLITE_ROW)
            return false;
        visit(uint32_t(query->columnInt64(0)), query->columnBytes(1));
        return true;
    }

    void store(const QString &name, uint32_t type, const QByteArray &data)
    {
        if (!currentKey)
            throw failedToSet(name);
        WriteTransaction transaction(*this);
        if (!transaction.isOpen())
            throw failedToSet(name);
        {
            const FoldedName folded(name);
            const SqliteStatement::Use insert(storeValue);
            insert->bind(1, *currentKey);
            insert->bind(2, name);
            insert->bindTextView(3, folded.bytes());
            insert->bind(4, int64_t(type));
            insert->bind(5, data);
            if (!insert->run() || sqlite3_changes(connection.db) != 1)
                throw failedToSet(name);
        }
        if (!transaction.commit())
            throw failedToSet(name);
    }

    QStringList names(SqliteStatement &list)
    {
        QStringList result;
        if (!currentKey)
            return result;
        const SqliteStatement::Use query(list);
        query->bind(1, *currentKey);
        while (query->step() == SQLITE_ROW)
            result << query->columnText(0);
        return result;
    }

    Connection connection;
    bool writable = false;
    // Whether a batch (SettingsStore::transaction) is open and a write inside it failed.
    bool batchOpen = false;
    bool batchFailed = false;
    std::optional<QString> damagedFileKeptAs;
    QString rootKey = QStringLiteral("HKEY_CURRENT_USER");
    // Ids are never reused, so a deleted current key stays deleted even when a key of the
    // same path is made again.
    std::optional<int64_t> currentKey;
    QString currentPath;

    SqliteStatement begin, commit, rollback;
    SqliteStatement findKey, keyExists, insertKey;
    SqliteStatement findValue, storeValue, removeValue;
    SqliteStatement removeTreeValues, removeTreeKeys;
    SqliteStatement listSubKeys, listValues;
};

SettingsStore::SettingsStore(const QString &filePath) : d(std::make_unique<Private>(filePath)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFilePath()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/listar";
    QDir().mkpath(folder);
    return folder + "/registry.sqlite";
}

void SettingsStore::setRootKey(const QString &rootKey)
{
    d->rootKey = rootKey;
    d->currentKey.reset();
    d->currentPath.clear();
}

QString SettingsStore::rootKey() const
{
    return d->rootKey;
}

bool SettingsStore::openKey(const QString &path, bool create)
{
    const Private::Target target = d->target(path);
    std::optional<int64_t> key = d->walk(target, false);
    if (!key && create) {
        Private::WriteTransaction transaction(*d);
        if (transaction.isOpen()) {
            key = d->walk(target, true);
            if (key && !transaction.commit())
                key.reset();
        }
    }
    if (!key)
        return false;
    d->currentKey = key;
    d->currentPath = target.displayPath;
    return true;
}

QString SettingsStore::currentPath() const
{
    return d->currentPath;
}

bool SettingsStore::valueExists(const QString &name) const
{
    return d->find(name, [](uint32_t, QByteArrayView) {});
}

QString SettingsStore::stringText(QByteArrayView data)
{
    return ReversibleText::fromBytes(data.first(qsizetype(qstrnlen(data.data(), data.size()))));
}

QString SettingsStore::readString(const QString &name) const
{
    QString text;
    d->find(name, [&](uint32_t type, QByteArrayView data) {
        if (data.isEmpty())
            return;
        if (type != String && type != ExpandString)
            throw invalidType(name);
        text = stringText(data);
    });
    return text;
}

void SettingsStore::writeString(const QString &name, const QString &text)
{
    d->store(name, String, ReversibleText::toBytes(text).append('\0'));
}

int32_t SettingsStore::readInteger(const QString &name) const
{
    // The number is read into four bytes: whatever does not fit cannot be read at all,
    // before its type is looked at.
    uint32_t number = 0;
    const bool found = d->find(name, [&](uint32_t type, QByteArrayView data) {
        if (data.size() > 4)
            throw failedToGet(name);
        if (type != DWord)
            throw invalidType(name);
        for (qsizetype i = 0; i < data.size(); ++i)
            number |= uint32_t(uint8_t(data[i])) << (8 * i);
    });
    if (!found)
        throw failedToGet(name);
    return int32_t(number);
}

void SettingsStore::writeInteger(const QString &name, int32_t value)
{
    const auto number = uint32_t(value);
    const char bytes[4] = {char(number), char(number >> 8), char(number >> 16), char(number >> 24)};
    d->store(name, DWord, QByteArray(bytes, sizeof bytes));
}

bool SettingsStore::readBool(const QString &name) const
{
    return readInteger(name) != 0;
}

void SettingsStore::writeBool(const QString &name, bool value)
{
    writeInteger(name, value ? 1 : 0);
}

void SettingsStore::deleteValue(const QString &name)
{
    if (!valueExists(name))
        return;
    Private::WriteTransaction transaction(*d);
    if (!transaction.isOpen())
        return;
    {
        const FoldedName folded(name);
        const SqliteStatement::Use remove(d->removeValue);
        remove->bind(1, *d->currentKey);
        remove->bindTextView(2, folded.bytes());
        if (!remove->run())
            return;
    }
    transaction.commit();
}

void SettingsStore::deleteKey(const QString &path)
{
    // A path naming no key never removes the root or the current key.
    if (path.split(separator, Qt::SkipEmptyParts).isEmpty())
        return;
    const Private::Target target = d->target(path);
    if (!d->walk(target, false))
        return;
    Private::WriteTransaction transaction(*d);
    if (!transaction.isOpen())
        return;
    const std::optional<int64_t> key = d->walk(target, false);
    if (!key)
        return;
    for (SqliteStatement *remove : {&d->removeTreeValues, &d->removeTreeKeys}) {
        const SqliteStatement::Use use(*remove);
        use->bind(1, *key);
        if (!use->run())
            return;
    }
    transaction.commit();
}

QStringList SettingsStore::subKeyNames() const
{
    return d->names(d->listSubKeys);
}

QStringList SettingsStore::valueNames() const
{
    return d->names(d->listValues);
}

std::optional<SettingsStore::Value> SettingsStore::readValue(const QString &name) const
{
    std::optional<Value> value;
    d->find(name, [&](uint32_t type, QByteArrayView data) { value = {type, data.toByteArray()}; });
    return value;
}

void SettingsStore::writeValue(const QString &name, const Value &value)
{
    d->store(name, value.type, value.data);
}

bool SettingsStore::transaction(const std::function<void()> &work)
{
    if (d->batchOpen) {
        work();
        return !d->batchFailed;
    }
    const std::optional<int64_t> previousKey = d->currentKey;
    const QString previousPath = d->currentPath;
    Private::WriteTransaction outer(*d);
    if (!outer.isOpen())
        return false;
    // Keys made by a batch that rolls back are gone, and their ids may be handed out again:
    // the key current before the batch becomes current again.
    struct Batch
    {
        Private &d;
        const std::optional<int64_t> &previousKey;
        const QString &previousPath;
        bool committed = false;
        ~Batch()
        {
            d.batchOpen = false;
            d.batchFailed = false;
            if (!committed) {
                d.currentKey = previousKey;
                d.currentPath = previousPath;
            }
        }
    } batch{*d, previousKey, previousPath};
    d->batchOpen = true;
    work();
    if (d->batchFailed)
        return false;
    d->batchOpen = false;
    batch.committed = outer.commit();
    return batch.committed;
}

void SettingsStore::readSnapshot(const std::function<void()> &work)
{
    sqlite3 *db = d->connection.db;
    // A deferred transaction takes no lock: its first read fixes the snapshot.
    if (d->batchOpen || !sqlite3_get_autocommit(db) ||
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        work();
        return;
    }
    struct End
    {
        sqlite3 *db;
        ~End() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    } end{db};
    work();
}

std::optional<QString> SettingsStore::damagedFileKeptAs() const
{
    return d->damagedFileKeptAs;
}

bool SettingsStore::isReadOnly() const
{
    return !d->writable;
}
