// SPDX-License-Identifier: GPL-3.0-or-later
// listar-reg: the program's settings store from the command line, and registry files of the
// Windows Registry Editor in and out of it.
//
// Exit codes: 0 done, 1 error (the message goes to standard error), 2 wrong usage.

#include "names/ReversibleText.h"
#include "settings/RegistryFile.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "system/CommandLine.h"
#include "system/ListarError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

constexpr int exitError = 1;
constexpr int exitUsage = 2;

constexpr const char *usageText =
    "Использование:\n"
    "  listar-reg --help | --version\n"
    "  listar-reg [--store ФАЙЛ] export [--regedit4] [РАЗДЕЛ] [ФАЙЛ]\n"
    "  listar-reg [--store ФАЙЛ] import ФАЙЛ\n"
    "  listar-reg [--store ФАЙЛ] query РАЗДЕЛ [ИМЯ]\n"
    "  listar-reg [--store ФАЙЛ] set РАЗДЕЛ ИМЯ ТИП ДАННЫЕ\n"
    "  listar-reg [--store ФАЙЛ] delete РАЗДЕЛ [ИМЯ]\n"
    "\n"
    "РАЗДЕЛ: HKEY_LOCAL_MACHINE\\... (или HKLM\\...). Пустое ИМЯ: значение по умолчанию.\n"
    "export пишет весь раздел в файл редактора реестра (версии 5.00 в UTF-16LE, с\n"
    "--regedit4 REGEDIT4 в кодировке 1251); без ФАЙЛА или с \"-\" - в стандартный вывод.\n"
    "import принимает файл целиком или, при ошибке, не меняет ничего (\"-\": стандартный ввод).\n"
    "ТИП: REG_SZ, REG_EXPAND_SZ, REG_DWORD (десятичное или 0x...), REG_BINARY (шестнадцатеричные\n"
    "байты), REG_MULTI_SZ (строки через \\0).\n"
    "Хранилище: --store ФАЙЛ, иначе $XDG_CONFIG_HOME/listar/registry.sqlite.\n";

// Wrong usage: the reason goes out with the usage text and the program ends with code 2.
struct UsageError
{
    QString reason;
};

// What parseArguments leaves for main and run. An empty storeFile means the default store;
// words[0] is the command and its operands follow from words[1].
struct Arguments
{
    QString storeFile;
    bool regedit4 = false;
    bool help = false;
    bool version = false;
    QStringList words; // the command and its operands
};

// Options count wherever they stand, before or after the command, and a repeated --store replaces
// the earlier one. Whether the words make a valid command is left to run.
Arguments parseArguments(const QStringList &arguments)
{
    Arguments result;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The first "--" ends the options, so later words that begin with a dash are operands. It
        // is dropped itself; a second one is kept as a word.
        if (options && argument == QStringLiteral("--")) {
            options = false;
        } else if (options &&
                   (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
            result.help = true;
        } else if (options && argument == QStringLiteral("--version")) {
            result.version = true;
        } else if (options && argument == QStringLiteral("--regedit4")) {
            result.regedit4 = true;
        } else if (options && argument == QStringLiteral("--store")) {
            // The next argument is taken whatever it looks like: "--store --help" names a store
            // file "--help" and shows no help.
            if (++i >= arguments.size())
                throw UsageError{QStringLiteral("после --store нужен файл хранилища")};
            result.storeFile = arguments[i];
        } else if (options && argument.startsWith(QStringLiteral("--store="))) {
            // "--store=" is 8 characters long, so "--store=a.sqlite" gives "a.sqlite". With
            // nothing after the sign the name stays empty and main takes the default store.
            result.storeFile = argument.mid(8);
        } else if (options && argument.startsWith(u'-') && argument != QStringLiteral("-")) {
            // A lone "-" passes as a word, since it stands for standard input or output. A
            // negative number needs "--" before it: "set KEY NAME REG_DWORD -- -1".
            throw UsageError{QStringLiteral("неизвестный параметр «%1»").arg(argument)};
        } else {
            result.words << argument;
        }
    }
    return result;
}

void print(const QString &text)
{
    // ReversibleText and not toUtf8, because dataText may return strings whose bytes were not
    // UTF-8. The length is passed on, so a zero inside the text does not end the output.
    const QByteArray bytes = ReversibleText::toBytes(text);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

QString typeName(uint32_t type)
{
    // The index is the registry's type number, so the order must stay: REG_SZ is 1, REG_DWORD 4,
    // REG_MULTI_SZ 7. A type past the end is shown by its number, 11 as "REG_11".
    static const char *const names[] = {"REG_NONE",   "REG_SZ",      "REG_EXPAND_SZ",
                                        "REG_BINARY", "REG_DWORD",   "REG_DWORD_BIG_ENDIAN",
                                        "REG_LINK",   "REG_MULTI_SZ"};
    if (type < std::size(names))
        return QString::fromLatin1(names[type]);
    return QStringLiteral("REG_%1").arg(type);
}

// The strings of a REG_MULTI_SZ: its text split at zeros, the terminating zeros left out.
QStringList multiStrings(const QByteArray &data)
{
    // The bytes "a\0b\0\0" split into "a", "b" and two empty strings, and the loop below drops
    // those two. An empty string between others stays; empty data gives an empty list.
    QStringList strings = QString::fromUtf8(data).split(QChar(u'\0'));
    while (!strings.isEmpty() && strings.last().isEmpty())
        strings.removeLast();
    return strings;
}

// A value's data as text: strings as they read (their own bytes when they are not UTF-8, as
// a path stored by the program may be), numbers in decimal, the rest in hex.
// REG_MULTI_SZ strings are joined with `separator`.
QString dataText(const SettingsStore::Value &value, const QString &separator)
{
    switch (value.type) {
    case SettingsStore::String:
    case SettingsStore::ExpandString:
        return SettingsStore::stringText(value.data);
    case SettingsStore::MultiString:
        return multiStrings(value.data).join(separator);
    case SettingsStore::DWord:
        // A REG_DWORD of another length has no number to show and falls through to the hex at the
        // end, so odd data still prints.
        if (value.data.size() == 4) {
            uint32_t number = 0;
            // The lowest byte comes first: 01 02 00 00 reads as 1 + 2 * 256 = 513. The cast to
            // uint8_t keeps a byte from 0x80 up from spreading its sign over the higher bits.
            for (int i = 0; i < 4; ++i)
                number |= uint32_t(uint8_t(value.data[i])) << (8 * i);
            return QString::number(number);
        }
        break;
    }
    return QString::fromLatin1(value.data.toHex());
}

// The way back from dataText, for the set command. Type names match in any case. Data that does
// not fit its type is a ListarError (exit code 1), an unknown type a UsageError (exit code 2).
SettingsStore::Value valueFromText(const QString &type, const QString &data)
{
    const QString upper = type.toUpper();
    // Strings are stored with their terminating zero, so empty data becomes one zero byte and not
    // an empty value.
    if (upper == QStringLiteral("REG_SZ") || upper == QStringLiteral("REG_EXPAND_SZ"))
        return {upper == QStringLiteral("REG_SZ") ? SettingsStore::String
                                                  : SettingsStore::ExpandString,
                data.toUtf8().append('\0')};
    if (upper == QStringLiteral("REG_DWORD")) {
        bool ok = false;
        const bool hex = data.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
        // Parsed in 64 bits, so that both -2147483648 and 4294967295 fit and the range can be
        // checked before narrowing.
        qlonglong number = hex ? data.mid(2).toLongLong(&ok, 16) : data.toLongLong(&ok, 10);
        // A negative decimal is kept as its 32-bit pattern: -1 becomes FF FF FF FF, which query
        // prints as 4294967295. Hex takes no sign, so "0x-1" is refused.
        if (!ok || number < INT32_MIN || number > qlonglong(UINT32_MAX) || (hex && number < 0))
            throw ListarError(QStringLiteral("«%1» не число REG_DWORD").arg(data));
        const auto bits = uint32_t(number);
        // Shifts put the low byte first on a machine of any byte order, matching the loop in
        // dataText.
        const char bytes[4] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
        return {SettingsStore::DWord, QByteArray(bytes, 4)};
    }
    if (upper == QStringLiteral("REG_BINARY")) {
        QString digits = data;
        // Commas and spaces may separate the bytes: "AB,cd 01" becomes "ABcd01".
        digits.remove(u',').remove(u' ');
        // fromHex skips characters that are not hex digits and reports nothing, so the result is
        // turned back into hex and compared: "zz12" gives the byte 12, which differs from the
        // input and is refused.
        const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
        if (digits.size() % 2 != 0 || bytes.toHex() != digits.toLower().toLatin1())
            throw ListarError(QStringLiteral("«%1» не шестнадцатеричные байты").arg(data));
        return {SettingsStore::Binary, bytes};
    }
    // The separator is the two typed characters \0. The text a\0b is stored as 61 00 62 00 00:
    // each string with its own zero, then one that ends the list. Empty data is that last zero
    // alone.
    if (upper == QStringLiteral("REG_MULTI_SZ")) {
        QByteArray bytes;
        if (!data.isEmpty())
            for (const QString &string : data.split(QStringLiteral("\\0")))
                bytes += string.toUtf8().append('\0');
        return {SettingsStore::MultiString, bytes.append('\0')};
    }
    throw UsageError{QStringLiteral("неизвестный тип «%1»").arg(type)};
}

QByteArray readInput(const QString &fileName)
{
    QFile file(fileName);
    const bool opened = fileName == QStringLiteral("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                        : file.open(QIODevice::ReadOnly);
    if (!opened)
        throw ListarError(
            QStringLiteral("Не удалось открыть «%1»: %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// Written whole or not at all: a failed export never leaves half a file behind.
void writeOutput(const QString &fileName, const QByteArray &bytes)
{
    // The name is empty when export was given no file.
    if (fileName.isEmpty() || fileName == QStringLiteral("-")) {
        // The flush makes a failed write of buffered bytes show here, while it can still become an
        // error and an exit code.
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) !=
                size_t(bytes.size()) ||
            std::fflush(stdout) != 0)
            throw ListarError(QStringLiteral("Не удалось записать в стандартный вывод"));
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure before
    // that leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ListarError(
            QStringLiteral("Не удалось записать «%1»: %2").arg(fileName, file.errorString()));
}

// A word naming a key rather than a file: it begins with a root key's name.
bool looksLikeKey(const QString &word)
{
    // Only the part before the first backslash counts: "hklm\Software" is a key, "out.reg" a file.
    // A bare file name beginning with "hkey_" is taken for a key; "./hkey_a.reg" is not.
    const QString root = word.section(u'\\', 0, 0);
    return root.startsWith(QStringLiteral("HKEY_"), Qt::CaseInsensitive) ||
           root.compare(QStringLiteral("HKLM"), Qt::CaseInsensitive) == 0;
}

bool isRoot(const QString &storePath)
{
    return storePath.split(u'\\', Qt::SkipEmptyParts).isEmpty();
}

// Opens the key without creating it, and the reads and deletes of values in run then act on it.
void openExisting(SettingsStore &store, const QString &storePath)
{
    if (!store.openKey(storePath, false))
        throw ListarError(
            QStringLiteral("Раздел «%1» не найден").arg(RegistryFile::keyNameOf(storePath)));
}

// A transaction the store refuses becomes an error, so a change that was not stored cannot end
// with exit code 0.
void commit(SettingsStore &store, const std::function<void()> &work)
{
    if (!store.transaction(work))
        throw ListarError(QStringLiteral("Хранилище настроек не приняло изменения (оно только "
                                         "для чтения или недоступно)"));
}

int run(SettingsStore &store, const Arguments &arguments)
{
    const QStringList &words = arguments.words;
    const QString command = words.value(0);
    // With no words at all this is -1 and the command is empty. The export and import branches do
    // not match then, and the check below them reports the missing command.
    const qsizetype operands = words.size() - 1;
    if (arguments.regedit4 && command != QStringLiteral("export"))
        throw UsageError{QStringLiteral("--regedit4 бывает только у export")};

    if (command == QStringLiteral("export") && operands <= 2) {
        // Two operands are always a key and a file. A single one is judged by its look: "export
        // out.reg" writes the whole store to that file, "export HKLM\Software" writes one key to
        // standard output.
        const bool keyGiven = operands == 2 || (operands == 1 && looksLikeKey(words[1]));
        const QString storePath =
            keyGiven ? RegistryFile::storePathOf(words[1]) : QStringLiteral("\\");
        const QString output = words.value(keyGiven ? 2 : 1);
        writeOutput(output,
                    RegistryFile::write(store, storePath,
                                        arguments.regedit4 ? RegistryFile::Format::Regedit4
                                                           : RegistryFile::Format::Version5));
        return 0;
    }
    if (command == QStringLiteral("import") && operands == 1) {
        // The input is read and parsed in full before apply is called, so a file that does not
        // parse fails with the store untouched.
        RegistryFile::apply(store, RegistryFile::parse(readInput(words[1])));
        return 0;
    }
    // Everything below reads words[1], so this check has to come first.
    if (operands < 1)
        throw UsageError{command.isEmpty() ? QStringLiteral("не задана команда")
                                           : QStringLiteral("не хватает операндов")};
    const QString storePath = RegistryFile::storePathOf(words[1]);

    if (command == QStringLiteral("query") && operands <= 2) {
        openExisting(store, storePath);
        if (operands == 2) {
            const auto value = store.readValue(words[2]);
            if (!value)
                throw ListarError(QStringLiteral("Значение «%1» не найдено").arg(words[2]));
            // A single value prints its REG_MULTI_SZ strings one to a line. The listing below
            // joins them with \0 instead, to keep each value on its own line.
            print(dataText(*value, QStringLiteral("\n")) + u'\n');
            return 0;
        }
        for (const QString &name : store.valueNames())
            if (const auto value = store.readValue(name))
                print((name.isEmpty() ? QStringLiteral("@") : name) + u'\t' +
                      typeName(value->type) + u'\t' + dataText(*value, QStringLiteral("\\0")) +
                      u'\n');
        const QString keyName = RegistryFile::keyNameOf(storePath);
        // Subkeys end in a backslash, which sets them apart from the tab-separated value lines.
        for (const QString &subKey : store.subKeyNames())
            print(keyName + (keyName.endsWith(u'\\') ? QString() : QStringLiteral("\\")) + subKey +
                  QStringLiteral("\\\n"));
        return 0;
    }
    if (command == QStringLiteral("set") && operands == 4) {
        // The key and the data are checked before the transaction, so a mistyped value does not
        // leave a new, empty key behind.
        RegistryFile::checkKeyFitsAFile(storePath);
        const SettingsStore::Value value = valueFromText(words[3], words[4]);
        // Creating the key and writing the value share one transaction.
        commit(store, [&] {
            if (!store.openKey(storePath, true))
                throw ListarError(QStringLiteral("Не удалось создать раздел «%1»")
                                      .arg(RegistryFile::keyNameOf(storePath)));
            store.writeValue(words[2], value);
        });
        return 0;
    }
    if (command == QStringLiteral("delete") && operands <= 2) {
        openExisting(store, storePath);
        if (operands == 2) {
            if (!store.valueExists(words[2]))
                throw ListarError(QStringLiteral("Значение «%1» не найдено").arg(words[2]));
            commit(store, [&] { store.deleteValue(words[2]); });
            return 0;
        }
        if (isRoot(storePath))
            throw ListarError(QStringLiteral("Корневой раздел удалить нельзя"));
        commit(store, [&] { store.deleteKey(storePath); });
        return 0;
    }
    // Reached by an unknown command that has operands, or a known one with the wrong number, such
    // as set without its data.
    throw UsageError{QStringLiteral("неверная команда или число операндов")};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        // Help and version are answered before the store is opened, so they work without one. When
        // both are given, help wins.
        const Arguments arguments = parseArguments(QCoreApplication::arguments());
        if (arguments.help) {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (arguments.version) {
            print(versionText(QStringLiteral("listar-reg")));
            return 0;
        }
        SettingsStore store(arguments.storeFile.isEmpty() ? SettingsStore::defaultFilePath()
                                                          : arguments.storeFile);
        // The notice goes to standard error, because standard output may be carrying an export.
        if (const auto kept = store.damagedFileKeptAs())
            std::fprintf(stderr, "listar-reg: повреждённое хранилище сохранено как %s\n",
                         kept->toUtf8().constData());
        store.setRootKey(RegistryKeys::RootKey);
        return run(store, arguments);
    } catch (const UsageError &error) {
        std::fprintf(stderr, "listar-reg: %s\n\n%s", error.reason.toUtf8().constData(), usageText);
        return exitUsage;
    } catch (const ListarError &error) {
        std::fprintf(stderr, "listar-reg: %s\n", error.what());
        return exitError;
    }
}
