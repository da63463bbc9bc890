// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/SettingsStore.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The Windows Registry Editor's file format, as far as the store can hold it: a header line,
// key headers "[HKEY_LOCAL_MACHINE\...]" and value lines below them. The store's one root key
// is HKEY_LOCAL_MACHINE (also written HKLM); a file naming any other root key is refused.
//
// Text values are kept in the store as UTF-8. In a file, string data ("..." and hex(2),
// hex(7)) is UTF-16LE in the version 5 format and code page 1251 in the REGEDIT4 format,
// as the editor writes it; the data of every other hex(N) is the store's bytes as they are.
// So a REG_SZ whose bytes the "..." form cannot carry is written as hex(1) with its bytes.
// Inside "..." (value names and text) line breaks are written \n and \r, as other editors
// write them, and read back so.
namespace RegistryFile {

enum class Format
{
    Version5, // "Windows Registry Editor Version 5.00", UTF-16LE with a byte-order mark
    Regedit4, // "REGEDIT4", code page 1251
};

// One step of an import, with the line of the file it comes from.
struct Operation
{
    enum Kind
    {
        OpenKey,     // [KEY]: create the key if needed; the values that follow go there
        DeleteKey,   // [-KEY]: remove the key with everything below it
        SetValue,    // "name"=data
        DeleteValue, // "name"=-
    };
    Kind kind = OpenKey;
    int line = 0;
    QString keyPath; // the store's path from the root key: "\Software\..." ("\" for the root)
    QString name;    // value name; empty for the default value "@"
    SettingsStore::Value value;
};

// The store's path ("\Software\X", "\" for the root) of a full key name such as
// "HKEY_LOCAL_MACHINE\Software\X" or "HKLM\Software\X". Throws ListarError for another root.
QString storePathOf(const QString &keyName);
// Throws ListarError when a key at `storePath` could never be written to a file: a key header
// is one line, so its name holds no line break. Import and set make no such key.
void checkKeyFitsAFile(const QString &storePath);
// The full key name of a store path: "HKEY_LOCAL_MACHINE\Software\X".
QString keyNameOf(const QString &storePath);

// Reads a whole file of either format (told apart by its byte-order mark and header line).
// Throws ListarError "Строка N: <reason>" at the first error, so a broken file is refused
// before anything of it is applied.
std::vector<Operation> parse(const QByteArray &file);

// Applies `operations` to `store` (its root key HKEY_LOCAL_MACHINE) as one transaction: all
// of them or, when one fails, none. Throws ListarError naming the failing line. Leaves the
// current key unspecified.
void apply(SettingsStore &store, const std::vector<Operation> &operations);

// The key at `storePath` and everything below it, in `format`: keys parent first, subkeys
// in the store's case-insensitive order, each with its values, all read from one snapshot
// of the store. Throws ListarError when the
// key does not exist or when a name or a value cannot be written exactly in `format`.
// Leaves the current key unspecified.
QByteArray write(SettingsStore &store, const QString &storePath, Format format);

} // namespace RegistryFile
