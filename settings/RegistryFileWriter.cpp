// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a branch of the store as a registry file, the way the Windows editor lays it out.

#include "settings/RegistryFile.h"

#include "settings/FoldedName.h"
#include "settings/RegistryKeys.h"
#include "settings/RegistryText_p.h"
#include "system/ListarError.h"

namespace {

using RegistryFile::Format;

const QString newline = QStringLiteral("\r\n");

// The editor ends a line of hex bytes once it reaches this many characters, with "\" after
// the last comma, and goes on in the next line after two spaces.
constexpr qsizetype hexLineWidth = 77;

QString typeName(uint32_t type)
{
    switch (type) {
    case SettingsStore::ExpandString:
        return QStringLiteral("REG_EXPAND_SZ");
    case SettingsStore::MultiString:
        return QStringLiteral("REG_MULTI_SZ");
    default:
        return QString::number(type);
    }
}

// The text inside "...": on one line, read back as it was.
QString escaped(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
}

class Writer
{
public:
    Writer(SettingsStore &store, Format format) : store_(store), format_(format) {}

    QByteArray write(const QString &storePath)
    {
        const QString path = storedSpelling(storePath);
        text_ = format_ == Format::Version5 ? QStringLiteral("Windows Registry Editor Version 5.00")
                                            : QStringLiteral("REGEDIT4");
        text_ += newline + newline;
        writeKey(path);
        if (format_ == Format::Version5)
            return QByteArray("\xFF\xFE") + RegistryText::toUtf16Le(text_);
        // Every name and text was checked against the code page as it was written.
        return *RegistryText::toCp1251(text_);
    }

private:
    // `storePath` spelt as the store keeps its keys' names ("" for the root); throws when a
    // key along it is missing.
    QString storedSpelling(const QString &storePath)
    {
        const QStringList names = storePath.split(u'\\', Qt::SkipEmptyParts);
        QString path;
        for (const QString &name : names) {
            const FoldedName wanted(name);
            QString found;
            if (store_.openKey(path.isEmpty() ? QStringLiteral("\\") : path, false))
                for (const QString &subKey : store_.subKeyNames())
                    if (FoldedName(subKey).bytes() == wanted.bytes())
                        found = subKey;
            if (found.isEmpty())
                throw ListarError(QStringLiteral("Раздел «%1» не найден")
                                      .arg(RegistryFile::keyNameOf(storePath)));
            path += u'\\' + found;
        }
        return path;
    }

    // The key at `path` ("" for the root), its values, then its subkeys one by one. A key
    // missing by now (another program removed it, or an empty store has no root key yet) is
    // left out.
    void writeKey(const QString &path)
    {
        const QString storePath = path.isEmpty() ? QStringLiteral("\\") : path;
        if (!store_.openKey(storePath, false))
            return;
        const QString keyName = RegistryFile::keyNameOf(storePath);
        text_ += u'[' + checkedKeyName(keyName) + u']' + newline;
        for (const QString &name : store_.valueNames())
            if (const auto value = store_.readValue(name))
                writeValue(keyName, name, *value);
        text_ += newline;
        for (const QString &subKey : store_.subKeyNames())
            writeKey(path + u'\\' + subKey);
    }

    void writeValue(const QString &keyName, const QString &name, const SettingsStore::Value &value)
    {
        const QString line =
            name.isEmpty() ? QStringLiteral("@=")
                           : u'"' + escaped(inCodePage(name, keyName)) + QStringLiteral("\"=");
        if (value.type == SettingsStore::String) {
            if (const auto text = plainString(value.data)) {
                text_ += line + u'"' + escaped(*text) + u'"' + newline;
                return;
            }
        }
        if (value.type == SettingsStore::DWord && value.data.size() == 4) {
            uint32_t number = 0;
            for (int i = 0; i < 4; ++i)
                number |= uint32_t(uint8_t(value.data[i])) << (8 * i);
            text_ +=
                line + QStringLiteral("dword:%1").arg(number, 8, 16, QLatin1Char('0')) + newline;
            return;
        }
        QByteArray bytes = value.data;
        if (value.type == SettingsStore::ExpandString || value.type == SettingsStore::MultiString)
            bytes = fileText(value, keyName, name);
        const QString prefix = value.type == SettingsStore::Binary
                                   ? QStringLiteral("hex:")
                                   : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
        writeHex(line + prefix, bytes);
    }

    // The text of a REG_SZ's data when the "..." form gives back exactly these bytes: one
    // terminating zero, no other, valid UTF-8, and in the file's code page.
    std::optional<QString> plainString(const QByteArray &data) const
    {
        if (!data.endsWith('\0') || data.indexOf('\0') != data.size() - 1)
            return std::nullopt;
        const auto text = RegistryText::fromUtf8(QByteArrayView(data).chopped(1));
        if (!text)
            return std::nullopt;
        if (format_ == Format::Regedit4 && !RegistryText::toCp1251(*text))
            return std::nullopt;
        return text;
    }

    // The file's bytes of a REG_EXPAND_SZ or REG_MULTI_SZ value, kept as UTF-8 text.
    QByteArray fileText(const SettingsStore::Value &value, const QString &keyName,
                        const QString &name) const
    {
        const QString what = QStringLiteral("Значение «%1» раздела «%2» (%3)")
                                 .arg(name, keyName, typeName(value.type));
        const auto text = RegistryText::fromUtf8(value.data);
        if (!text)
            throw ListarError(what + QStringLiteral(" не текст в UTF-8: его нельзя записать"));
        if (format_ == Format::Version5)
            return RegistryText::toUtf16Le(*text);
        if (const auto bytes = RegistryText::toCp1251(*text))
            return *bytes;
        throw ListarError(what + QStringLiteral(" нельзя записать в кодировке 1251"));
    }

    // A key's full name when a header line can carry it: without a line break (import and
    // set make no such key, but a store of an earlier version may hold one) and, in
    // REGEDIT4, in the code page.
    QString checkedKeyName(const QString &keyName) const
    {
        if (keyName.contains(u'\r') || keyName.contains(u'\n'))
            throw ListarError(QStringLiteral("Имя раздела «%1» с переводом строки нельзя записать "
                                             "в файл")
                                  .arg(keyName));
        return inCodePage(keyName, keyName);
    }

    // `name` when the file's code page has every character of it (REGEDIT4 has 1251 only).
    QString inCodePage(const QString &name, const QString &keyName) const
    {
        if (format_ == Format::Regedit4 && !RegistryText::toCp1251(name))
            throw ListarError(QStringLiteral("Имя «%1» в разделе «%2» нельзя записать в "
                                             "кодировке 1251")
                                  .arg(name, keyName));
        return name;
    }

    void writeHex(const QString &start, const QByteArray &bytes)
    {
        QString line = start;
        qsizetype width = line.size();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            line += QStringLiteral("%1").arg(uint(uint8_t(bytes[i])), 2, 16, QLatin1Char('0'));
            if (i + 1 == bytes.size())
                break;
            line += u',';
            width += 3;
            if (width >= hexLineWidth) {
                line += u'\\' + newline + QStringLiteral("  ");
                width = 2;
            }
        }
        text_ += line + newline;
    }

    SettingsStore &store_;
    const Format format_;
    QString text_;
};

} // namespace

namespace RegistryFile {

QByteArray write(SettingsStore &store, const QString &storePath, Format format)
{
    store.setRootKey(RegistryKeys::RootKey);
    QByteArray file;
    store.readSnapshot([&] { file = Writer(store, format).write(storePath); });
    return file;
}

} // namespace RegistryFile
