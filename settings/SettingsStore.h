// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

// The program's registry branch: typed values under case-insensitive key paths, kept in one
// SQLite file. Every call goes to the file and every write is committed before it returns,
// so two running copies of the program see each other's settings and a killed process
// loses no completed write.
//
// As the registry accessor it stands in for, it has one current key, shared by every
// handler: each handler opens the key it needs by its absolute path before it reads or
// writes. Errors are thrown as ListarError with the texts "Failed to get data for '%s'",
// "Failed to set data for '%s'" and "Invalid data type for '%s'", %s the value name.
class SettingsStore
{
public:
    enum ValueType : uint32_t
    {
        None = 0,
        String = 1,       // REG_SZ: text (UTF-8, or a path's own bytes) and a terminating zero
        ExpandString = 2, // REG_EXPAND_SZ
        Binary = 3,       // REG_BINARY
        DWord = 4,        // REG_DWORD, four bytes little-endian
        MultiString = 7,  // REG_MULTI_SZ
    };

    struct Value
    {
        uint32_t type = None;
        QByteArray data;
    };

    // Opens (or creates) the store file. A file that is not a usable store, or a folder or
    // anything else that is not a regular file at its place, is kept beside it under a new
    // name, and a fresh store starts; damagedFileKeptAs() then tells where.
    // A file or folder the user cannot write opens for reading only: writes then fail.
    explicit SettingsStore(const QString &filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // Where the store lives unless told otherwise: $XDG_CONFIG_HOME/listar/registry.sqlite.
    static QString defaultFilePath();

    // Selects the root key ("HKEY_LOCAL_MACHINE"); closes the current key. Until then the
    // root key is "HKEY_CURRENT_USER", as with the registry accessor this stands in for.
    void setRootKey(const QString &rootKey);
    QString rootKey() const;

    // Opens the key at `path` and makes it current. A path starting with "\" is taken from
    // the root key, any other from the current key. With `create`, missing keys along the
    // path are made. On failure the previous current key stays current and false returns.
    bool openKey(const QString &path, bool create);
    // The current key's path from the root ("\Software\..."), empty when there is none.
    QString currentPath() const;

    bool valueExists(const QString &name) const;
    // A string's bytes and its text are one another's reversible text (see ReversibleText),
    // so a path that is not UTF-8 is kept and read back byte for byte, as Windows kept its
    // 8-bit text; a string written from Unicode text is stored as UTF-8.
    QString readString(const QString &name) const;
    // The text of a string value's data, up to its first zero byte.
    static QString stringText(QByteArrayView data);
    void writeString(const QString &name, const QString &text);
    int32_t readInteger(const QString &name) const;
    void writeInteger(const QString &name, int32_t value);
    bool readBool(const QString &name) const;
    void writeBool(const QString &name, bool value);
    void deleteValue(const QString &name);
    // Removes the key at `path` with everything below it; the current key stays current
    // (so reads of a deleted current key find nothing and writes fail).
    void deleteKey(const QString &path);

    // Names of the current key's subkeys and values, as first written, in case-insensitive
    // order; empty when there is no current key.
    QStringList subKeyNames() const;
    QStringList valueNames() const;

    // Raw access for tools and tests: any type, bytes as stored.
    std::optional<Value> readValue(const QString &name) const;
    void writeValue(const QString &name, const Value &value);

    // Runs `work` as one write: the store changes `work` makes are committed together when
    // it returns, or none of them when it throws (the exception goes on) or when one of them
    // fails. Returns false when nothing was written because the store refused: read-only,
    // a write inside failed, or the commit failed. Other running copies wait for the whole
    // of it and then see all of it. After a failure the current key is the one before.
    bool transaction(const std::function<void()> &work);

    // Runs `work`, which only reads, on one snapshot of the store: every read inside sees
    // the store as it was at the first one, whatever other running copies commit meanwhile,
    // so a key read together with its subkeys is never half old, half new. Inside a
    // transaction it simply runs `work`. Exceptions from `work` go on.
    void readSnapshot(const std::function<void()> &work);

    // Set when the file found at start was damaged and was moved aside to this path.
    std::optional<QString> damagedFileKeptAs() const;
    bool isReadOnly() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
