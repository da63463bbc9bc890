// SPDX-License-Identifier: GPL-3.0-or-later
// Reading registry files: the text of the file, then its lines into operations.

#include "settings/RegistryFile.h"

#include "settings/RegistryKeys.h"
#include "settings/RegistryText_p.h"
#include "system/ListarError.h"

#include <QStringList>
#include <optional>

namespace {

// Both headers are matched exactly, case included, by parse(); the second is also looked for in
// the raw bytes by decodeFile(), before the encoding is known.
const QString version5Header = QStringLiteral("Windows Registry Editor Version 5.00");
const QString regedit4Header = QStringLiteral("REGEDIT4");

// Builds the error without throwing it, so callers write `throw` themselves. Both the reader and
// apply() number their errors through it.
ListarError lineError(int line, const QString &reason)
{
    return ListarError(QStringLiteral("Строка %1: %2").arg(line).arg(reason));
}

// Line number of the end of `text`, for errors found in the encoding itself.
int lastLine(const QString &text)
{
    return int(text.count(u'\n')) + 1;
}

// The file's text, from its byte-order mark or, without one, from its header line.
QString decodeFile(const QByteArray &file)
{
    if (file.startsWith("\xFF\xFE")) {
        const QByteArrayView body = QByteArrayView(file).sliced(2);
        if (body.size() % 2 != 0) {
            const auto whole = RegistryText::fromUtf16Le(body.first(body.size() - 1));
            throw lineError(whole ? lastLine(*whole) : 1,
                            QStringLiteral("файл в UTF-16 оборван: нечётное число байтов"));
        }
        if (auto text = RegistryText::fromUtf16Le(body))
            return *text;
        throw lineError(1, QStringLiteral("файл не в кодировке UTF-16LE"));
    }
    // The header is plain ASCII, the same bytes in code page 1251, so it can be recognised before
    // anything is decoded.
    if (file.startsWith(regedit4Header.toLatin1())) {
        if (auto text = RegistryText::fromCp1251(file))
            return *text;
        throw lineError(1, QStringLiteral("в файле есть байт 0x98, которого нет в кодировке 1251"));
    }
    // Anything else is read as UTF-8, with or without its mark. This settles the encoding of the
    // text only: parse() picks the format from the header line afterwards.
    const QByteArrayView body =
        file.startsWith("\xEF\xBB\xBF") ? QByteArrayView(file).sliced(3) : QByteArrayView(file);
    if (auto text = RegistryText::fromUtf8(body))
        return *text;
    throw lineError(1, QStringLiteral("файл не в кодировке UTF-8"));
}

// Walks the lines of a file after its header and turns them into operations.
class Reader
{
public:
    Reader(const QStringList &lines, RegistryFile::Format format) : lines_(lines), format_(format)
    {}

    std::vector<RegistryFile::Operation> read()
    {
        for (index_ = 1; index_ < lines_.size(); ++index_) {
            // Trimming allows indented lines, and means the readers below get a line with no
            // blanks at its end.
            const QString line = lines_[index_].trimmed();
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'['))
                readKey(line);
            else if (line.startsWith(u'"') || line.startsWith(u'@'))
                readValue(line);
            else
                throw error(QStringLiteral("непонятная строка"));
        }
        // A member is not moved implicitly on return; moving it avoids copying the list but
        // empties it, so read() serves one call per Reader.
        return std::move(operations_);
    }

private:
    int lineNumber() const { return int(index_) + 1; }
    ListarError error(const QString &reason) const { return lineError(lineNumber(), reason); }

    void readKey(const QString &line)
    {
        if (!line.endsWith(u']'))
            throw error(QStringLiteral("заголовок раздела не закрыт знаком «]»"));
        // "[-HKLM\A]" becomes "-HKLM\A" here, and "HKLM\A" once the minus is taken off.
        QString name = line.mid(1, line.size() - 2);
        const bool remove = name.startsWith(u'-');
        if (remove)
            name.remove(0, 1);
        RegistryFile::Operation operation;
        operation.line = lineNumber();
        // The path functions know nothing of lines, so their message is thrown again with the line
        // number in front.
        try {
            operation.keyPath = RegistryFile::storePathOf(name);
            if (!remove)
                RegistryFile::checkKeyFitsAFile(operation.keyPath);
        } catch (const ListarError &e) {
            throw error(e.message());
        }
        // Splitting also catches spellings of the root with extra backslashes: both "\" and "\\"
        // leave no names.
        if (remove && operation.keyPath.split(u'\\', Qt::SkipEmptyParts).isEmpty())
            throw error(QStringLiteral("корневой раздел удалить нельзя"));
        operation.kind =
            remove ? RegistryFile::Operation::DeleteKey : RegistryFile::Operation::OpenKey;
        // After a deletion no key is open, so a value line is refused until the next "[KEY]". This
        // matters to apply(), whose value steps carry no path and go to the key opened last.
        keyOpen_ = !remove;
        operations_.push_back(std::move(operation));
    }

    void readValue(const QString &line)
    {
        if (!keyOpen_)
            throw error(QStringLiteral("значение вне раздела: перед ним нет заголовка раздела"));
        RegistryFile::Operation operation;
        operation.line = lineNumber();
        qsizetype pos = 0;
        // For "@" the name stays empty, which stands for the default value; a quoted name moves
        // `pos` past its closing quote.
        if (line.startsWith(u'@'))
            pos = 1;
        else
            operation.name = readQuoted(line, pos);
        skipSpaces(line, pos);
        if (pos >= line.size() || line[pos] != u'=')
            throw error(QStringLiteral("после имени значения нет знака «=»"));
        ++pos;
        skipSpaces(line, pos);
        const QString data = line.mid(pos);
        // The minus must be the whole of the data; a quoted "-" still has its quotes here and is
        // read as text.
        if (data == QStringLiteral("-")) {
            operation.kind = RegistryFile::Operation::DeleteValue;
        } else {
            operation.kind = RegistryFile::Operation::SetValue;
            operation.value = readData(data);
        }
        operations_.push_back(std::move(operation));
    }

    static void skipSpaces(const QString &line, qsizetype &pos)
    {
        while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t'))
            ++pos;
    }

    // A "..." text starting at `pos`; leaves `pos` after it. \\ and \" stand for \ and ", and
    // \n and \r for the line breaks that editors write so (the Windows editor writes no
    // other escapes); any other escape is refused.
    QString readQuoted(const QString &line, qsizetype &pos) const
    {
        QString text;
        // `pos` comes in on the opening quote, so the loop first steps over it.
        for (++pos; pos < line.size(); ++pos) {
            const QChar c = line[pos];
            if (c == u'"') {
                ++pos;
                return text;
            }
            if (c == u'\\') {
                // A backslash at the very end has nothing to escape, so the text is reported as
                // unclosed.
                if (pos + 1 >= line.size())
                    break;
                const QChar next = line[++pos];
                if (next == u'n')
                    text += u'\n';
                else if (next == u'r')
                    text += u'\r';
                else if (next == u'\\' || next == u'"')
                    text += next;
                else
                    throw error(QStringLiteral("неизвестное сочетание «\\%1» в тексте").arg(next));
            } else {
                text += c;
            }
        }
        throw error(QStringLiteral("текст не закрыт кавычкой"));
    }

    SettingsStore::Value readData(const QString &data)
    {
        if (data.startsWith(u'"')) {
            qsizetype pos = 0;
            const QString text = readQuoted(data, pos);
            // Blanks alone may follow the closing quote; even a ";" comment there is refused.
            if (!data.mid(pos).trimmed().isEmpty())
                throw error(QStringLiteral("лишний текст после закрывающей кавычки"));
            // The store keeps the terminating zero as part of the data: "ab" becomes 61 62 00, and
            // "" becomes a single zero byte.
            return {SettingsStore::String, text.toUtf8().append('\0')};
        }
        if (data.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
            const QString digits = data.mid(6);
            bool ok = false;
            const uint32_t number = digits.toUInt(&ok, 16);
            // toUInt() alone is too lenient: it would take a "0x" prefix, or nine digits with
            // leading zeros.
            if (!ok || digits.size() > 8 || !isHex(digits))
                throw error(QStringLiteral("«%1» не число dword из 1-8 шестнадцатеричных цифр")
                                .arg(digits));
            // The lowest byte goes first whatever the machine's byte order: dword:00000102 is
            // stored as 02 01 00 00.
            const char bytes[4] = {char(number), char(number >> 8), char(number >> 16),
                                   char(number >> 24)};
            return {SettingsStore::DWord, QByteArray(bytes, 4)};
        }
        if (data.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive))
            return readHex(data);
        throw error(QStringLiteral("неизвестный вид данных «%1»").arg(data.left(20)));
    }

    static bool isHex(const QString &digits)
    {
        for (const QChar c : digits)
            if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                return false;
        // Empty text counts as no number, so "dword:", "hex():" and an empty item between commas
        // are all refused.
        return !digits.isEmpty();
    }

    // hex:bytes or hex(N):bytes, continued over the following lines while a line ends in "\".
    SettingsStore::Value readHex(const QString &data)
    {
        // Kept because `index_` moves on over continuation lines, while errors in the data should
        // name the line where the value starts.
        const int firstLine = lineNumber();
        const qsizetype colon = data.indexOf(u':');
        if (colon < 0)
            throw error(QStringLiteral("после «hex» нет двоеточия"));
        const QString prefix = data.left(colon).toLower();
        uint32_t type = SettingsStore::Binary;
        if (prefix != QStringLiteral("hex")) {
            // Takes what lies between "hex(" and ")": for "hex(1f)", 7 characters long, that is 2
            // characters from position 4. The brackets themselves are checked below, before the
            // number is used.
            const QString number = prefix.mid(4, prefix.size() - 5);
            bool ok = false;
            type = number.toUInt(&ok, 16);
            if (!prefix.startsWith(QStringLiteral("hex(")) || !prefix.endsWith(u')') || !ok ||
                number.size() > 8 || !isHex(number))
                throw error(QStringLiteral("неверный тип данных «%1»").arg(data.left(colon)));
        }
        QString list = data.mid(colon + 1).trimmed();
        // Each continuation is trimmed before it is joined, so "41,\" followed by "  00" gives
        // "41,00". A blank line or the end of the file after "\" is an error, not an end of the
        // data.
        while (list.endsWith(u'\\')) {
            list.chop(1);
            const QString next = ++index_ < lines_.size() ? lines_[index_].trimmed() : QString();
            if (next.isEmpty())
                throw lineError(firstLine,
                                QStringLiteral("данные hex оборваны: за «\\» нет продолжения"));
            list += next;
        }
        QByteArray bytes;
        // Splitting an empty string gives one empty item, which would be refused as a byte;
        // skipping it lets "hex:" mean a value with no data.
        if (!list.isEmpty()) {
            for (const QString &item : list.split(u',')) {
                const QString digits = item.trimmed();
                // One digit is enough for a byte, but a comma after the last byte is refused,
                // since it leaves an empty item.
                if (digits.size() > 2 || !isHex(digits))
                    throw lineError(firstLine,
                                    QStringLiteral("«%1» не байт в данных hex").arg(digits));
                bytes.append(char(digits.toUInt(nullptr, 16)));
            }
        }
        // The bytes must be whole before they are converted, as a character may be split between
        // two lines. In version 5, hex(2):41,00,00,00 is the text "A" with its zero and is stored
        // as 41 00; in REGEDIT4 the same value is hex(2):41,00.
        if (type == SettingsStore::ExpandString || type == SettingsStore::MultiString)
            bytes = storeText(bytes, firstLine);
        return {type, bytes};
    }

    // The store's UTF-8 bytes for the file's bytes of a text value.
    QByteArray storeText(const QByteArray &bytes, int line) const
    {
        const bool version5 = format_ == RegistryFile::Format::Version5;
        const std::optional<QString> text =
            version5 ? RegistryText::fromUtf16Le(bytes) : RegistryText::fromCp1251(bytes);
        if (!text)
            throw lineError(line, version5 ? QStringLiteral("данные не текст в UTF-16LE")
                                           : QStringLiteral("данные не текст в кодировке 1251"));
        return text->toUtf8();
    }

    // A reference, so the list must outlive the Reader; parse() keeps it in a local variable until
    // read() returns.
    const QStringList &lines_;
    const RegistryFile::Format format_;
    qsizetype index_ = 0;
    bool keyOpen_ = false;
    std::vector<RegistryFile::Operation> operations_;
};

} // namespace

namespace RegistryFile {

std::vector<Operation> parse(const QByteArray &file)
{
    const QString text = decodeFile(file);
    // Splitting at "\n" and dropping one "\r" accepts both kinds of line ending, even mixed. An
    // empty file still gives one empty line, so first() below is valid and the missing header is
    // reported.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    const QString header = lines.first().trimmed();
    Format format = Format::Version5;
    if (header == regedit4Header)
        format = Format::Regedit4;
    else if (header != version5Header)
        throw lineError(
            1, QStringLiteral("нет заголовка «%1» или «%2»").arg(version5Header, regedit4Header));
    return Reader(lines, format).read();
}

void apply(SettingsStore &store, const std::vector<Operation> &operations)
{
    store.setRootKey(RegistryKeys::RootKey);
    // A failed operation leaves by exception with its line number; a false result has no line to
    // name and is reported after the call.
    const bool written = store.transaction([&] {
        for (const Operation &operation : operations) {
            try {
                switch (operation.kind) {
                // Opening a key makes it the current one for the value steps that follow, so the
                // operations must run in file order.
                case Operation::OpenKey:
                    if (!store.openKey(operation.keyPath, true))
                        throw ListarError(QStringLiteral("не удалось создать раздел «%1»")
                                              .arg(keyNameOf(operation.keyPath)));
                    break;
                case Operation::DeleteKey:
                    store.deleteKey(operation.keyPath);
                    break;
                case Operation::SetValue:
                    store.writeValue(operation.name, operation.value);
                    break;
                case Operation::DeleteValue:
                    store.deleteValue(operation.name);
                    break;
                }
            } catch (const ListarError &e) {
                // This also covers the error thrown above when a key can't be created.
                throw lineError(operation.line, e.message());
            }
        }
    });
    if (!written)
        throw ListarError(QStringLiteral("Хранилище настроек не приняло изменения (оно только "
                                         "для чтения или недоступно); ничего не записано"));
}

} // namespace RegistryFile
