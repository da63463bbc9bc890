// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/LocalPath.h"
#include "settings/RegistryFile.h"
#include "settings/RegistryText_p.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"
#include "system/CommandLine.h"
#include "system/ListarError.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using RegistryFile::Format;
using Value = SettingsStore::Value;

// Files name keys from this root on, while store paths begin with the backslash after it:
// [HKEY_LOCAL_MACHINE\Software] in a file is \Software in the store.
const QString RootKey = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString MakerKey = QStringLiteral("\\Software\\Зурбел");
const QString ProgramsKey = QStringLiteral("\\Software\\Зурбел\\листарь\\программы");
const QString tool = QStringLiteral(LISTAR_TEST_HELPERS_DIR "/../listar-reg");

const QString version5Header = QStringLiteral("Windows Registry Editor Version 5.00");

// The bytes of a file of `format` holding `lines`, each ended by CR LF. The encoders are
// Qt's own, so the codec's tables are checked against them.
QByteArray fileOf(Format format, const QStringList &lines)
{
    // The separator goes between lines and once more at the end, so an empty last entry yields the
    // blank line that closes a branch: {"a", ""} becomes "a", CR LF, CR LF.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // QStringEncoder writes no byte order mark unless asked, so FF FE is put in front by hand.
    if (format == Format::Version5)
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    QStringEncoder cp1251("windows-1251");
    const QByteArray bytes = cp1251.encode(text);
    // A character missing from the code page would be replaced silently. The check makes a mistake
    // in the test data fail here instead of as a puzzling difference later.
    EXPECT_FALSE(cp1251.hasError()) << text.toStdString();
    return bytes;
}

QString headerOf(Format format)
{
    return format == Format::Version5 ? version5Header : QStringLiteral("REGEDIT4");
}

const char *nameOf(Format format)
{
    return format == Format::Version5 ? "version 5" : "REGEDIT4";
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Calling it twice with one path gives two separate store objects on the same file, which the
// transaction test relies on.
std::unique_ptr<SettingsStore> openStore(const QString &path)
{
    auto store = std::make_unique<SettingsStore>(path);
    store->setRootKey(RootKey);
    return store;
}

// The key is created if needed and stays current in the store afterwards, so callers can read from
// it without opening it again. A failed ASSERT leaves only this helper, not the test that called
// it.
void put(SettingsStore &store, const QString &key, const QString &name, const Value &value)
{
    ASSERT_TRUE(store.openKey(key, true));
    store.writeValue(name, value);
}

// Every key and value below `path` as "key | name | type | bytes in hex", keys parent first.
QStringList dump(SettingsStore &store, const QString &path = QStringLiteral("\\"))
{
    QStringList lines;
    // A missing key gives no lines at all, so a deleted branch shows up in a comparison as lines
    // that are gone.
    if (!store.openKey(path, false))
        return lines;
    // The key gets a line of its own even when it has no values. Without it, losing an empty key
    // would go unnoticed.
    lines << path;
    for (const QString &name : store.valueNames()) {
        const auto value = store.readValue(name);
        lines << QStringLiteral("%1 | %2 | %3 | %4")
                     .arg(path, name)
                     .arg(value->type)
                     .arg(hexOf(value->data));
    }
    for (const QString &subKey : store.subKeyNames()) {
        // The root is already a backslash, so it is replaced by nothing before the separator is
        // added: "\" and "Software" give "\Software", and "\Software" and "b" give "\Software\b".
        lines << dump(store, (path == QStringLiteral("\\") ? QString() : path) + u'\\' + subKey);
        // The recursion leaves the store on a key further down. Reopening `path` makes the call
        // end with the key it was asked for as the current one.
        store.openKey(path, false);
    }
    return lines;
}

void import(SettingsStore &store, const QByteArray &file)
{
    // The whole file is parsed before the first change is applied, so a syntax error throws while
    // the store is still untouched.
    RegistryFile::apply(store, RegistryFile::parse(file));
}

QString importError(SettingsStore &store, const QByteArray &file)
{
    try {
        import(store, file);
    } catch (const ListarError &error) {
        return error.message();
    }
    // The fallback matches none of the expected error texts, so a file that was wrongly accepted
    // fails the comparison.
    return QStringLiteral("(no error)");
}

class RegistryFileTest : public ::testing::Test
{
protected:
    std::unique_ptr<SettingsStore> newStore()
    {
        // The counter is raised before use, so the first store of a test is store1.sqlite. The
        // numbers keep the stores of one test from sharing a file.
        return openStore(dir.filePath(QStringLiteral("store%1.sqlite").arg(++stores_)));
    }

    TempDir dir;

private:
    int stores_ = 0;
};

// ---- every value form, both ways, in both formats ----

struct FormCase
{
    // `what` appears only in the failure trace. `value` holds the bytes as the store keeps them,
    // with text in UTF-8 and its closing zero spelled out.
    const char *what;
    QString name;
    Value value;
    QString version5; // the value's lines in a version 5 file
    QString regedit4; // and in a REGEDIT4 file
};

// An empty `regedit4` tells the test to expect the version 5 lines in both formats. It is defined
// above the table because objects of one source file are initialised in order, and the table
// copies it.
QString sameInBoth;

// Text is quoted only when it is valid UTF-8 with exactly one zero, at its end; otherwise its
// stored bytes appear unconverted as hex(1). Expandable and multi-string data are converted to the
// encoding of the file: я (U+044F) is 4f,04 in version 5 and ff in REGEDIT4. A dword is stored low
// byte first, so 0a 00 00 00 reads 0000000a, and one that is not four bytes long becomes hex(4).
// Text that code page 1251 lacks falls back to hex(1) in REGEDIT4.
const FormCase formCases[] = {
    {"plain text", "text", {SettingsStore::String, "abc\0"_qba}, "\"text\"=\"abc\"", sameInBoth},
    {"escapes in name and text",
     "a\"b\\c",
     {SettingsStore::String, "C:\\dir\\\"q\"\0"_qba},
     "\"a\\\"b\\\\c\"=\"C:\\\\dir\\\\\\\"q\\\"\"",
     sameInBoth},
    {"Cyrillic name and text",
     "Закладка",
     {SettingsStore::String, "Папка\0"_qba},
     "\"Закладка\"=\"Папка\"",
     sameInBoth},
    {"default value",
     "",
     {SettingsStore::String, "listar \"%1\"\0"_qba},
     "@=\"listar \\\"%1\\\"\"",
     sameInBoth},
    {"empty text", "e", {SettingsStore::String, "\0"_qba}, "\"e\"=\"\"", sameInBoth},
    {"dword",
     "style",
     {SettingsStore::DWord, "\x0a\0\0\0"_qba},
     "\"style\"=dword:0000000a",
     sameInBoth},
    {"negative dword",
     "n",
     {SettingsStore::DWord, "\xff\xff\xff\xff"_qba},
     "\"n\"=dword:ffffffff",
     sameInBoth},
    {"binary", "b", {SettingsStore::Binary, "\x00\xff\x10"_qba}, "\"b\"=hex:00,ff,10", sameInBoth},
    {"empty binary", "b", {SettingsStore::Binary, {}}, "\"b\"=hex:", sameInBoth},
    {"expandable text",
     "x",
     {SettingsStore::ExpandString, "%HOME%/я\0"_qba},
     "\"x\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,2f,00,4f,04,00,00",
     "\"x\"=hex(2):25,48,4f,4d,45,25,2f,ff,00"},
    {"multi-string",
     "m",
     {SettingsStore::MultiString, "a\0б\0\0"_qba},
     "\"m\"=hex(7):61,00,00,00,31,04,00,00,00,00",
     "\"m\"=hex(7):61,00,e1,00,00"},
    {"text without its zero",
     "s",
     {SettingsStore::String, "ab"_qba},
     "\"s\"=hex(1):61,62",
     sameInBoth},
    {"text with a zero inside",
     "s",
     {SettingsStore::String, "a\0b\0"_qba},
     "\"s\"=hex(1):61,00,62,00",
     sameInBoth},
    {"text not UTF-8",
     "s",
     {SettingsStore::String, "\xff\0"_qba},
     "\"s\"=hex(1):ff,00",
     sameInBoth},
    {"text with no data", "s", {SettingsStore::String, {}}, "\"s\"=hex(1):", sameInBoth},
    {"text over two lines",
     "s",
     {SettingsStore::String, "a\nb\0"_qba},
     "\"s\"=\"a\\nb\"",
     sameInBoth},
    {"line breaks in name and text",
     "a\nb\rc",
     {SettingsStore::String, "x\r\ny\\n\0"_qba},
     "\"a\\nb\\rc\"=\"x\\r\\ny\\\\n\"",
     sameInBoth},
    {"text outside code page 1251",
     "z",
     {SettingsStore::String, "中\0"_qba},
     "\"z\"=\"中\"",
     "\"z\"=hex(1):e4,b8,ad,00"},
    {"dword of three bytes",
     "d",
     {SettingsStore::DWord, "\x01\x02\x03"_qba},
     "\"d\"=hex(4):01,02,03",
     sameInBoth},
    {"no type", "t", {SettingsStore::None, {}}, "\"t\"=hex(0):", sameInBoth},
    {"qword",
     "q",
     {11, "\x01\0\0\0\0\0\0\0"_qba},
     "\"q\"=hex(b):01,00,00,00,00,00,00,00",
     sameInBoth},
    {"long binary wraps as the editor does",
     "Data",
     {SettingsStore::Binary,
      [] {
          // A hundred bytes show the wrapping. The prefix `"Data"=hex:` takes 11 characters and 22
          // bytes of three characters bring the line to 77, or 78 with the backslash. A
          // continuation has two spaces and 25 bytes, again 78. That splits the data as 22 + 25 +
          // 25 + 25 + 3. In the next case the prefix is three characters longer, so its first line
          // holds 21 bytes.
          QByteArray bytes;
          for (int i = 0; i < 100; ++i)
              bytes.append(char(i));
          return bytes;
      }()},
     "\"Data\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
     "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\r\n"
     "  2f,30,31,32,33,34,35,36,37,38,39,3a,3b,3c,3d,3e,3f,40,41,42,43,44,45,46,47,\\\r\n"
     "  48,49,4a,4b,4c,4d,4e,4f,50,51,52,53,54,55,56,57,58,59,5a,5b,5c,5d,5e,5f,60,\\\r\n"
     "  61,62,63",
     sameInBoth},
    {"long expandable text wraps after its longer prefix",
     "Path",
     {SettingsStore::ExpandString, "%SystemRoot%\\x\0"_qba},
     "\"Path\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,\\\r\n"
     "  00,25,00,5c,00,78,00,00,00",
     "\"Path\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,78,00"},
};

TEST_F(RegistryFileTest, EveryValueFormIsWrittenAndReadAsTheEditorDoes)
{
    for (const FormCase &c : formCases) {
        for (const Format format : {Format::Version5, Format::Regedit4}) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(format));
            const QString line =
                format == Format::Regedit4 && !c.regedit4.isEmpty() ? c.regedit4 : c.version5;
            // The expected file is built independently of the writer: header, blank line, key,
            // value, and a blank line after the key's last value.
            const QByteArray file = fileOf(
                format, {headerOf(format), "", "[HKEY_LOCAL_MACHINE\\Software\\Зурбел]", line, ""});

            auto source = newStore();
            put(*source, MakerKey, c.name, c.value);
            EXPECT_EQ(RegistryFile::write(*source, MakerKey, format), file);

            // Importing into a fresh store matters, since the source already holds the value and
            // would pass even if the import did nothing.
            auto target = newStore();
            import(*target, file);
            ASSERT_TRUE(target->openKey(MakerKey, false));
            const auto read = target->readValue(c.name);
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->type, c.value.type);
            // Comparing the stored bytes, not just the text, also proves that UTF-16 or code page
            // 1251 data in the file came back as UTF-8.
            EXPECT_EQ(hexOf(read->data), hexOf(c.value.data));
        }
    }
}

// ---- round trips ----

void fillStore(SettingsStore &store)
{
    // The values are picked so that an export needs its different forms: quoted text with quotes
    // and backslashes to escape, dwords, converted text, and raw hex where nothing else is exact.
    put(store, ProgramsKey, "DirCopyPaste", {SettingsStore::String, "/home/я/\"копии\"\\\0"_qba});
    put(store, ProgramsKey, "style", {SettingsStore::DWord, "\x02\0\0\0"_qba});
    put(store, ProgramsKey, "NPopup1", {SettingsStore::String, "/usr/bin/firefox\0"_qba});
    put(store, ProgramsKey, "", {SettingsStore::ExpandString, "%HOME%\0"_qba});
    // C3 followed by a zero is not valid UTF-8, and the data does not end in a zero, so quoted
    // text could not carry it.
    put(store, ProgramsKey, "raw", {SettingsStore::String, "\xc3\0\x01"_qba});
    put(store, ProgramsKey, "list", {SettingsStore::MultiString, "один\0два\0\0"_qba});
    // 300 bytes are far more than one line holds, so wrapping and joining take part in the round
    // trip.
    put(store, ProgramsKey, "blob", {SettingsStore::Binary, QByteArray(300, '\xa5')});
    // Five bytes do not fit the dword: form, which stands for exactly four, so both the odd length
    // and the type have to survive through hex(4).
    put(store, ProgramsKey, "odd", {SettingsStore::DWord, "\x01\x02\x03\x04\x05"_qba});
    put(store, ProgramsKey, "wide", {SettingsStore::String, "中文 😀\0"_qba});
    put(store, QStringLiteral("\\Software\\Зурбел\\листарь\\Закладки"), "NmenuZakladka1",
        {SettingsStore::String, "/srv/папка\0"_qba});
    put(store, QStringLiteral("\\Software\\Зурбел\\листарь\\Закладки"), "разделители",
        {SettingsStore::DWord, "\0\0\0\0"_qba});
    put(store, QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell\\Листарь\\command"), "",
        {SettingsStore::String, "\"/usr/bin/listar\" \"%1\"\0"_qba});
    // Type 11 has no keyword of its own in a file and is written with its number in hexadecimal,
    // as hex(b).
    put(store, QStringLiteral("\\Software\\b\\Empty"), "q", {11, "12345678"_qba});
    // A key without values is kept only by its header line in the file, and seen only through the
    // path line that `dump` adds.
    ASSERT_TRUE(store.openKey(QStringLiteral("\\Software\\a key\\with no values"), true));
}

TEST_F(RegistryFileTest, ExportThenImportGivesTheSameStoreByteForByte)
{
    auto source = newStore();
    fillStore(*source);
    const QStringList expected = dump(*source);
    // Guards against a hollow success: if filling or dumping produced nothing, two empty lists
    // would compare equal.
    ASSERT_GT(expected.size(), 10);
    for (const Format format : {Format::Version5, Format::Regedit4}) {
        SCOPED_TRACE(nameOf(format));
        auto target = newStore();
        import(*target, RegistryFile::write(*source, QStringLiteral("\\"), format));
        EXPECT_EQ(dump(*target), expected);
    }
}

TEST_F(RegistryFileTest, AFileOfTheWindowsEditorComesBackWithTheSameKeysValuesAndTypes)
{
    // As the editor writes a branch: keys sorted, values in the order the registry keeps.
    const QStringList lines = {
        version5Header,
        "",
        "[HKEY_LOCAL_MACHINE\\Software\\Зурбел]",
        "",
        "[HKEY_LOCAL_MACHINE\\Software\\Зурбел\\листарь]",
        "",
        "[HKEY_LOCAL_MACHINE\\Software\\Зурбел\\листарь\\Закладки]",
        "\"разделители\"=dword:00000001",
        "\"NmenuZakladka1\"=\"D:\\\\Документы\"",
        "\"NmenuZakladka1c\"=\"Документы\"",
        "\"NStatusBarVisible\"=dword:00000000",
        "",
        "[HKEY_LOCAL_MACHINE\\Software\\Зурбел\\листарь\\программы]",
        "\"style\"=dword:00000002",
        "\"DirCopyPaste\"=\"E:\\\\Копии\"",
        "\"Npopup1\"=\"C:\\\\Program Files\\\\Mozilla Firefox\\\\firefox.exe\"",
        "\"Env\"=hex(2):25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,49,00,4c,00,\\",
        "  45,00,25,00,5c,00,1f,04,30,04,3f,04,3a,04,30,04,00,00",
        "\"Список\"=hex(7):61,00,00,00,62,00,00,00,00,00",
        "\"Flags\"=hex:01,02,03",
        "",
    };
    const QByteArray windowsFile = fileOf(Format::Version5, lines);

    auto store = newStore();
    import(*store, windowsFile);
    const QByteArray exported = RegistryFile::write(*store, MakerKey, Format::Version5);
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    // The first two bytes are the byte order mark, which is not part of the text.
    const QString exportedText = utf16.decode(QByteArrayView(exported).sliced(2));
    QStringList exportedLines = exportedText.split(QStringLiteral("\r\n"));
    // The text ends with a line end, so the split leaves an empty piece behind it. The blank line
    // before that end is real and stays, matching the empty last entry of `lines`.
    exportedLines.removeLast(); // after the last line end
    QStringList sortedInput = lines;
    // The store lists values in its own order, not in the order of the registry, so both sides are
    // sorted and compared as sets of lines. Continuation lines count as lines of their own, so the
    // wrapping must agree as well.
    sortedInput.sort();
    exportedLines.sort();
    EXPECT_EQ(exportedLines.join(u'\n').toStdString(), sortedInput.join(u'\n').toStdString());

    auto again = newStore();
    import(*again, exported);
    // The exported file differs from the first one in order, so it is imported too, to show that
    // both lead to the same store.
    EXPECT_EQ(dump(*again), dump(*store));
}

// ---- what an import does ----

TEST_F(RegistryFileTest, ImportDeletesKeysAndValuesSkipsCommentsAndMatchesNamesIgnoringCase)
{
    // The file spells keys and values in another case than the store, puts spaces around headers
    // and equals signs, and deletes a value that does not exist, which is not an error.
    for (const Format format : {Format::Version5, Format::Regedit4}) {
        SCOPED_TRACE(nameOf(format));
        auto store = newStore();
        put(*store, ProgramsKey, "style", {SettingsStore::DWord, "\0\0\0\0"_qba});
        put(*store, ProgramsKey, "DirCopyPaste", {SettingsStore::String, "/old\0"_qba});
        put(*store, QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell\\Листарь\\command"), "",
            {SettingsStore::String, "x\0"_qba});
        import(*store, fileOf(format, {
                                          headerOf(format),
                                          "; a comment",
                                          "",
                                          "[-HKLM\\software\\classes\\directory\\SHELL\\листарь]",
                                          "  [hklm\\SOFTWARE\\ЗУРБЕЛ\\Листарь\\Программы]  ",
                                          "\"STYLE\" = dword:00000001",
                                          "\"dircopypaste\"=-",
                                          "\t; another",
                                          "\"Bytes\"=hex:01,\\",
                                          "   02,\\",
                                          "  03",
                                          "\"gone\"=-",
                                      }));
        // Deleting the key takes its subkey `command` along, while the parent `shell` has to stay.
        EXPECT_FALSE(store->openKey(
            QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell\\Листарь"), false));
        EXPECT_TRUE(store->openKey(QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell"), false));
        ASSERT_TRUE(store->openKey(ProgramsKey, false));
        // The stored spelling "style" wins over the "STYLE" of the file: the import changes the
        // existing value instead of adding a second one.
        EXPECT_EQ(store->valueNames(), QStringList({"Bytes", "style"}));
        EXPECT_EQ(store->readInteger("style"), 1);
        // Three physical lines, 01 then 02 then 03, are joined by their trailing backslashes into
        // one value.
        EXPECT_EQ(hexOf(store->readValue("bytes")->data), "010203");
        ASSERT_TRUE(store->openKey(QStringLiteral("\\Software\\Зурбел"), false));
        // A single subkey shows that the header written as Листарь opened the existing листарь and
        // did not create a twin.
        EXPECT_EQ(store->subKeyNames(), QStringList({"листарь"}));
    }
}

// ---- broken files ----

struct BrokenCase
{
    const char *what;
    QByteArray file;
    // Only the start of the message is compared, so an entry may leave out its tail.
    QString error;
};

// A file whose first six lines are sound and would change the store; `tail` starts at line 7.
QByteArray brokenFile(const QStringList &tail)
{
    return fileOf(Format::Version5,
                  QStringList{version5Header, "", "[-HKEY_LOCAL_MACHINE\\Software\\b]",
                              "[HKEY_LOCAL_MACHINE\\Software\\Зурбел]", "\"new\"=\"x\"",
                              "\"old\"=-"} +
                      tail);
}

TEST_F(RegistryFileTest, ABrokenFileIsRefusedWholeWithItsLineAndNothingIsWritten)
{
    const QByteArray good = brokenFile({"\"last\"=\"ok\""});
    const BrokenCase cases[] = {
        {"bad header",
         fileOf(Format::Version5, {"Windows Registry Editor Version 4.00", "[HKLM\\a]"}),
         "Строка 1: нет заголовка «Windows Registry Editor Version 5.00» или «REGEDIT4»"},
        {"no header at all", QByteArray(), "Строка 1: нет заголовка"},
        {"unterminated string", brokenFile({"[HKLM\\Software\\c]", "\"a\"=\"abc"}),
         "Строка 8: текст не закрыт кавычкой"},
        {"unterminated name", brokenFile({"[HKLM\\Software\\c]", "\"a=\"abc\""}),
         "Строка 8: после имени значения нет знака «=»"},
        {"unknown escape", brokenFile({"[HKLM\\Software\\c]", "\"a\"=\"x\\t\""}),
         "Строка 8: неизвестное сочетание «\\t» в тексте"},
        {"zero escape", brokenFile({"[HKLM\\Software\\c]", "\"a\\0\"=\"x\""}),
         "Строка 8: неизвестное сочетание «\\0» в тексте"},
        {"line break in a key name", brokenFile({"[HKLM\\Software\\c\rd]"}),
         "Строка 7: в имени раздела перевод строки"},
        {"text after the string", brokenFile({"[HKLM\\Software\\c]", "\"a\"=\"x\" y"}),
         "Строка 8: лишний текст после закрывающей кавычки"},
        {"bad hex byte", brokenFile({"\"a\"=hex:01,zz"}), "Строка 7: «zz» не байт в данных hex"},
        {"bad hex byte on a continuation line", brokenFile({"\"a\"=hex:01,\\", "  02,100"}),
         "Строка 7: «100» не байт в данных hex"},
        {"hex continued past the end", brokenFile({"\"a\"=hex:01,\\"}),
         "Строка 7: данные hex оборваны: за «\\» нет продолжения"},
        {"bad hex type", brokenFile({"\"a\"=hex(z):01"}), "Строка 7: неверный тип данных «hex(z)»"},
        {"bad dword", brokenFile({"\"a\"=dword:123456789"}),
         "Строка 7: «123456789» не число dword из 1-8 шестнадцатеричных цифр"},
        {"unknown data", brokenFile({"\"a\"=word:1"}), "Строка 7: неизвестный вид данных «word:1»"},
        {"odd UTF-16 text data", brokenFile({"\"a\"=hex(2):41"}),
         "Строка 7: данные не текст в UTF-16LE"},
        {"unknown root key", brokenFile({"[HKEY_CURRENT_USER\\Software]"}),
         "Строка 7: неизвестный корневой раздел «HKEY_CURRENT_USER»"},
        {"root key deleted", brokenFile({"[-HKLM]"}), "Строка 7: корневой раздел удалить нельзя"},
        {"header not closed", brokenFile({"[HKLM\\Software"}),
         "Строка 7: заголовок раздела не закрыт знаком «]»"},
        {"value after a deleted key", brokenFile({"[-HKLM\\Software\\c]", "@=\"b\""}),
         "Строка 8: значение вне раздела: перед ним нет заголовка раздела"},
        {"stray line", brokenFile({"a=b"}), "Строка 7: непонятная строка"},
        {"truncated UTF-16", good.chopped(1), "Строка 7: файл в UTF-16 оборван"},
        {"byte 0x98 in REGEDIT4", "REGEDIT4\r\n\r\n[HKLM\\a]\r\n\"a\"=\"\x98\"\r\n"_qba,
         "Строка 1: в файле есть байт 0x98"},
    };
    auto store = newStore();
    // These two values are what the sound first lines would delete, so the comparison with
    // `before` has something to lose.
    put(*store, MakerKey, "old", {SettingsStore::String, "kept\0"_qba});
    put(*store, QStringLiteral("\\Software\\b"), "kept", {SettingsStore::DWord, "\x01\0\0\0"_qba});
    const QStringList before = dump(*store);
    for (const BrokenCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The import in the failure message is a second run, made only when the check has failed.
        EXPECT_TRUE(importError(*store, c.file).startsWith(c.error))
            << importError(*store, c.file).toStdString();
        EXPECT_EQ(dump(*store), before);
    }
    import(*store, good);
    // The control run: the same six lines with a sound tail do change the store, so the refusals
    // above came from the broken tails.
    EXPECT_NE(dump(*store), before);
}

TEST_F(RegistryFileTest, AnImportFailingInTheStoreRollsBackEverythingBeforeIt)
{
    auto store = newStore();
    put(*store, MakerKey, "old", {SettingsStore::String, "kept\0"_qba});
    const QStringList before = dump(*store);
    using Op = RegistryFile::Operation;
    // The list is built by hand because the parser would refuse a value after a deleted key. The
    // number in each entry is the line that an error names. Entry 3 looks for "old" in the new
    // key, where it does not exist, and passes; entry 5 then deletes the key that entry 6 needs.
    const std::vector<Op> operations = {
        {Op::OpenKey, 1, "\\Software\\New\\Key", {}, {}},
        {Op::SetValue, 2, {}, "a", {SettingsStore::String, "1\0"_qba}},
        {Op::DeleteValue, 3, {}, "old", {}},
        {Op::OpenKey, 4, MakerKey, {}, {}},
        {Op::DeleteKey, 5, MakerKey, {}, {}},
        // The current key is gone: this write fails.
        {Op::SetValue, 6, {}, "b", {SettingsStore::String, "2\0"_qba}},
    };
    try {
        RegistryFile::apply(*store, operations);
        FAIL() << "the import went through";
    } catch (const ListarError &error) {
        // The prefix comes from the line number 6 of the failing operation, the rest from the
        // store's own error.
        EXPECT_EQ(error.message(), "Строка 6: Failed to set data for 'b'");
    }
    // By the time of the failure a key had been created, a value set and a whole key deleted, and
    // the rollback has to undo them together.
    EXPECT_EQ(dump(*store), before);
}

TEST_F(RegistryFileTest, AStoreTransactionIsAllOrNothing)
{
    auto store = newStore();
    put(*store, MakerKey, "a", {SettingsStore::String, "1\0"_qba});
    // store1.sqlite is the file that the first newStore call of this test made, so this is a
    // second connection to the same data.
    auto other = openStore(dir.filePath("store1.sqlite"));
    ASSERT_TRUE(other->openKey(MakerKey, false));

    // The exception must undo the batch and still reach the caller; a transaction that swallowed
    // it would hide the failure.
    EXPECT_THROW(store->transaction([&] {
        store->openKey(QStringLiteral("\\Software\\New"), true);
        store->writeString("b", "2");
        throw ListarError("stop");
    }),
                 ListarError);
    // The batch had moved on to the key it created. After the rollback that key is gone, so the
    // store must be back on the key that was current before.
    EXPECT_EQ(store->currentPath(), MakerKey);
    EXPECT_FALSE(store->openKey(QStringLiteral("\\Software\\New"), false));

    EXPECT_TRUE(store->transaction([&] {
        store->openKey(MakerKey, true);
        store->writeString("a", "changed");
        store->writeString("c", "3");
        // Another connection sees nothing of the batch before it commits.
        EXPECT_EQ(other->readString("a"), "1");
        EXPECT_FALSE(other->valueExists("c"));
    }));
    // `other` was never reopened: the commit alone makes the new values visible through the key it
    // has had open since the start.
    EXPECT_EQ(other->readString("a"), "changed");
    EXPECT_EQ(other->readString("c"), "3");
}

// ---- export ----

TEST_F(RegistryFileTest, ExportRefusesWhatItCannotWriteExactly)
{
    auto store = newStore();
    // An empty store is not an error. The export is the header and a blank line, with no header
    // for the root key.
    EXPECT_EQ(RegistryFile::write(*store, QStringLiteral("\\"), Format::Version5),
              fileOf(Format::Version5, {version5Header, ""}));
    // Returns the text of the refusal, or a marker that equals none of the expected messages if
    // the export went through.
    const auto error = [&](const QString &path, Format format) {
        try {
            RegistryFile::write(*store, path, format);
        } catch (const ListarError &e) {
            return e.message();
        }
        return QStringLiteral("(no error)");
    };
    EXPECT_EQ(error(MakerKey, Format::Version5),
              "Раздел «HKEY_LOCAL_MACHINE\\Software\\Зурбел» не найден");
    // A name has no hex form to fall back on, unlike ordinary text, so one that code page 1251
    // lacks stops the export.
    put(*store, MakerKey, "中", {SettingsStore::String, "x\0"_qba});
    EXPECT_EQ(error(MakerKey, Format::Regedit4),
              "Имя «中» в разделе «HKEY_LOCAL_MACHINE\\Software\\Зурбел» нельзя записать в "
              "кодировке 1251");
    // Expandable text in REGEDIT4 is always converted to the code page, so a character outside it
    // cannot be kept. The export starts at this subkey, which keeps the bad name in the parent key
    // out of the way.
    put(*store, ProgramsKey, "e", {SettingsStore::ExpandString, "中\0"_qba});
    EXPECT_EQ(error(ProgramsKey, Format::Regedit4),
              "Значение «e» раздела «HKEY_LOCAL_MACHINE\\Software\\Зурбел\\листарь\\программы» "
              "(REG_EXPAND_SZ) нельзя записать в кодировке 1251");
    // A key an earlier version could make with a line break in its name.
    put(*store, QStringLiteral("\\Software\\a\nb"), "v", {SettingsStore::String, "x\0"_qba});
    EXPECT_EQ(error(QStringLiteral("\\Software"), Format::Version5),
              "Имя раздела «HKEY_LOCAL_MACHINE\\Software\\a\nb» с переводом строки нельзя "
              "записать в файл");
    store->deleteKey(QStringLiteral("\\Software\\a\nb"));
    // FF is never valid in UTF-8, so there is no text to convert to UTF-16. Plain text with such
    // bytes would still be written as hex(1).
    put(*store, ProgramsKey, "e", {SettingsStore::ExpandString, "\xff"_qba});
    EXPECT_EQ(error(ProgramsKey, Format::Version5),
              "Значение «e» раздела «HKEY_LOCAL_MACHINE\\Software\\Зурбел\\листарь\\программы» "
              "(REG_EXPAND_SZ) не текст в UTF-8: его нельзя записать");
}

TEST(RegistryTextTest, CodePage1251MatchesTheSystemTables)
{
    // Qt's decoder serves as the independent reference for the program's own table.
    QStringDecoder system("windows-1251");
    ASSERT_TRUE(system.isValid());
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const QByteArray one(1, char(byte));
        const auto ours = RegistryText::fromCp1251(one);
        // Windows-1251 assigns no character to 0x98. The program's decoder reports that by
        // returning nothing, so there is no character to compare or convert back.
        if (byte == 0x98) {
            EXPECT_FALSE(ours.has_value());
            continue;
        }
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(*ours, system.decode(one));
        // Going back to the same byte also shows that no two bytes share a character in the table.
        EXPECT_EQ(RegistryText::toCp1251(*ours), one);
    }
    EXPECT_FALSE(RegistryText::toCp1251(u"中").has_value());
}

// ---- the command ----

struct ToolRun
{
    int exitCode = -1;
    // Standard output stays raw bytes because a query may print a path that is not UTF-8; the
    // messages on standard error are decoded for comparison.
    QByteArray out;
    QString err;
};

class ListarRegTest : public RegistryFileTest
{
protected:
    // Runs the command on the fixture's own store; the other overload takes a different file, for
    // importing into a second store.
    ToolRun run(const QStringList &arguments) { return run(arguments, storePath); }
    ToolRun run(const QStringList &arguments, const QString &store)
    {
        QProcess process;
        // Each run is a separate process that shares nothing with the test but the files it is
        // given, so results are checked through another connection to the same store.
        process.start(tool, QStringList{"--store", store} + arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
        return {process.exitCode(), process.readAllStandardOutput(),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The initialiser may use `dir` because the base fixture is constructed first. The name
    // differs from those newStore gives, so the two kinds of store do not collide.
    QString storePath = dir.filePath("program.sqlite");
};

TEST_F(ListarRegTest, ImportsIntoTheStoreTheProgramHasOpen)
{
    // The program's own store object, with its key current, as a running program has it.
    auto program = openStore(storePath);
    put(*program, ProgramsKey, "style", {SettingsStore::DWord, "\0\0\0\0"_qba});
    const QString key = "HKEY_LOCAL_MACHINE\\Software\\Зурбел\\листарь\\программы";

    const QString file = dir.createFile(
        "settings.reg",
        fileOf(Format::Version5, {version5Header, "", "[" + key + "]", "\"style\"=dword:00000002",
                                  "\"DirCopyPaste\"=\"/home/копии\"", ""}));
    ToolRun result = run({"import", file});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // `program` still has its key current from `put`, and it must see what the other process wrote
    // without being reopened.
    EXPECT_EQ(program->readInteger("style"), 2);
    EXPECT_EQ(program->readString("DirCopyPaste"), "/home/копии");

    const QString broken = dir.createFile(
        "broken.reg", fileOf(Format::Version5, {version5Header, "", "[" + key + "]",
                                                "\"style\"=dword:00000003", "\"x\"=hex:0g"}));
    result = run({"import", broken});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Строка 5: «0g» не байт в данных hex"))
        << result.err.toStdString();
    EXPECT_EQ(program->readInteger("style"), 2);

    result = run({"export", "HKLM\\Software\\Зурбел"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Without a file operand the export goes to standard output, in version 5 format, and must
    // equal the library's own result byte for byte.
    EXPECT_EQ(result.out, RegistryFile::write(*program, MakerKey, Format::Version5));
    const QString exported = dir.filePath("out.reg");
    // The only operand here is the output file. With no key named, the export covers the whole
    // store from the root.
    result = run({"export", "--regedit4", exported});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(),
              RegistryFile::write(*program, QStringLiteral("\\"), Format::Regedit4));
}

// Settings that name folders made on Windows hold those folders' own bytes: the program's
// store keeps them, and export and import keep them too (as hex(1), the only exact form).
TEST_F(ListarRegTest, PathsThatAreNotUtf8ComeBackByteForByte)
{
    const QByteArray folder = "/srv/\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB"; // 1251
    const QByteArray file = folder + "/\x8E\xE2\xE7\xF1\xE2.htm";          // 866
    const QString bookmarksKey = QStringLiteral("\\Software\\Зурбел\\листарь\\Закладки");
    {
        // The block ends the life of this store object before the command runs, so what the
        // command exports has to come from the file.
        auto program = openStore(storePath);
        ASSERT_TRUE(program->openKey(ProgramsKey, true));
        // text() turns the path into a QString that still stands for its exact bytes, and the
        // LocalPath made from the value read back returns them through bytes().
        program->writeString("DirCopyPaste", LocalPath::fromBytes(folder).text());
        ASSERT_TRUE(program->openKey(bookmarksKey, true));
        program->writeString("NmenuZakladka1", LocalPath::fromBytes(file).text());
    }
    const QString exported = dir.filePath("paths.reg");
    for (const QStringList &export_ :
         {QStringList{"export", "HKLM\\Software\\Зурбел", exported},
          QStringList{"export", "--regedit4", "HKLM\\Software\\Зурбел", exported}}) {
        SCOPED_TRACE(export_.join(' ').toStdString());
        ToolRun result = run(export_);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QString other = dir.filePath("other.sqlite");
        // Each format gets an empty target, or the values imported in the first round would
        // satisfy the checks of the second.
        QFile::remove(other);
        const ToolRun imported = run({"import", exported}, other);
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();

        auto copy = openStore(other);
        ASSERT_TRUE(copy->openKey(ProgramsKey, false));
        EXPECT_EQ(LocalPath(copy->readString("DirCopyPaste")).bytes(), folder);
        ASSERT_TRUE(copy->openKey(bookmarksKey, false));
        EXPECT_EQ(LocalPath(copy->readString("NmenuZakladka1")).bytes(), file);
    }
    const ToolRun query =
        run({"query", "HKLM\\Software\\Зурбел\\листарь\\Закладки", "NmenuZakladka1"});
    // The query prints the stored bytes and a line feed, without replacing those that are not
    // UTF-8.
    EXPECT_EQ(query.out, file + '\n');
}

// Whatever import and set make, export writes and the file imports back equal; what no file
// could hold is refused with the reason, and nothing is written.
TEST_F(ListarRegTest, WhatImportAndSetMakeExportsAndImportsBack)
{
    const QString key = "HKLM\\Software\\Зурбел";
    // The file mixes escaped line breaks with a bare carriage return, which does not end a line,
    // and a zero character inside a name and a text. The quoted name "@" is an ordinary value,
    // whereas the empty name is the default one. In the last header only the final bracket closes
    // it, so the key is called "]".
    const QString file = dir.createFile(
        "editor.reg", fileOf(Format::Version5,
                             {version5Header, "", "[" + key + "\\ ends in a space ]",
                              "\"with_lf\"=\"line1\\nline2\"", "\"crlf\\r\\nname\"=\"a\\r\\nb\"",
                              QStringLiteral("\"raw\rcr\"=\"raw\rcr\""),
                              QStringLiteral("\"nul%1name\"=\"nul%1text\"").arg(QChar(u'\0')),
                              "\"@\"=\"not the default\"", "\"\"=\"the default\"",
                              "[" + key + "\\]]", "\"q\"=\"\\\"\\\\\"", ""}));
    // An expected error of "" demands nothing of standard error, since every string contains the
    // empty one; for those steps the exit code decides. Values may contain line breaks, but a key
    // name with one is refused, because a header has no escape for it.
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString err;
    } steps[] = {
        {{"import", file}, 0, ""},
        {{"set", key, "name\nwith a break", "REG_SZ", "text\nwith a break"}, 0, ""},
        {{"set", key, "\r", "REG_MULTI_SZ", "a\r\\0b\n"}, 0, ""},
        {{"set", key, "x", "REG_EXPAND_SZ", "%A%\n"}, 0, ""},
        {{"set", key + "\\key\nbreak", "a", "REG_SZ", "b"}, 1, "в имени раздела перевод строки"},
        {{"set", key + "\\key\rbreak", "a", "REG_SZ", "b"}, 1, "в имени раздела перевод строки"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.arguments.join(' ').toStdString());
        const ToolRun result = run(step.arguments);
        EXPECT_EQ(result.exitCode, step.exitCode) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(step.err)) << result.err.toStdString();
    }
    auto program = openStore(storePath);
    // A refused `set` must not leave behind the key it was asked to create.
    EXPECT_FALSE(program->openKey(QStringLiteral("\\Software\\Зурбел\\key\nbreak"), false));
    ASSERT_TRUE(program->openKey(MakerKey + QStringLiteral("\\ ends in a space "), false));
    EXPECT_EQ(program->readString("with_lf"), "line1\nline2");
    EXPECT_EQ(program->readString("crlf\r\nname"), "a\r\nb");
    EXPECT_EQ(program->readString("raw\rcr"), "raw\rcr");
    EXPECT_EQ(program->readString("@"), "not the default");
    EXPECT_EQ(program->readString(""), "the default");
    // The text has a zero inside, so its raw data is compared: the inner zero is kept and the
    // closing one added.
    EXPECT_EQ(program->readValue(QStringLiteral("nul%1name").arg(QChar(u'\0')))->data,
              "nul\0text\0"_qba);

    for (const char *format : {"", "--regedit4"}) {
        SCOPED_TRACE(format);
        const QString exported = dir.filePath(QStringLiteral("export%1.reg").arg(format));
        QStringList exportArguments{"export", exported};
        // Version 5 is chosen by leaving the option out; an empty string would count as an
        // operand.
        if (*format)
            exportArguments.prepend(format);
        ToolRun result = run(exportArguments);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        auto again = newStore();
        QFile written(exported);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        import(*again, written.readAll());
        // Comparing complete dumps covers the values made by `set` as well as those of the
        // imported file.
        EXPECT_EQ(dump(*again), dump(*program));
    }
}

TEST_F(ListarRegTest, QuerySetAndDeleteForScripts)
{
    auto program = openStore(storePath);
    const QString key = "HKLM\\Software\\Зурбел\\листарь\\программы";
    struct Step
    {
        QStringList arguments;
        int exitCode;
        QByteArray out;
        QString err;
    };
    // The steps share one store and depend on their order: values are set, then read, then
    // deleted. 0xfffffffe prints as 4294967294 because a dword is unsigned. A multi-string is
    // printed one string per line when asked for alone, but joined by \0 in a listing. Exit code 1
    // means that the request could not be carried out, such as the second deletion of `bin`, and 2
    // that the command line itself was wrong.
    const Step steps[] = {
        {{"set", key, "style", "REG_DWORD", "1"}, 0, "", ""},
        {{"set", key, "big", "reg_dword", "0xfffffffe"}, 0, "", ""},
        {{"set", key, "DirCopyPaste", "REG_SZ", "/home/я"}, 0, "", ""},
        {{"set", key, "", "REG_EXPAND_SZ", "%HOME%"}, 0, "", ""},
        {{"set", key, "list", "REG_MULTI_SZ", "a\\0б"}, 0, "", ""},
        {{"set", key, "bin", "REG_BINARY", "00ff10"}, 0, "", ""},
        {{"query", key, "STYLE"}, 0, "1\n", ""},
        {{"query", key, "big"}, 0, "4294967294\n", ""},
        {{"query", key, "list"}, 0, "a\nб\n", ""},
        {{"query", key},
         0,
         "@\tREG_EXPAND_SZ\t%HOME%\nbig\tREG_DWORD\t4294967294\nbin\tREG_BINARY\t00ff10\n"
         "DirCopyPaste\tREG_SZ\t/home/я\nlist\tREG_MULTI_SZ\ta\\0б\nstyle\tREG_DWORD\t1\n",
         ""},
        {{"query", "HKLM\\Software\\Зурбел"},
         0,
         "HKEY_LOCAL_MACHINE\\Software\\Зурбел\\листарь\\\n",
         ""},
        {{"delete", key, "bin"}, 0, "", ""},
        {{"delete", key, "bin"}, 1, "", "Значение «bin» не найдено"},
        {{"query", key, "bin"}, 1, "", "Значение «bin» не найдено"},
        {{"query", "HKLM\\Software\\нет"},
         1,
         "",
         "Раздел «HKEY_LOCAL_MACHINE\\Software\\нет» не найден"},
        {{"set", "HKCU\\Software", "a", "REG_SZ", "b"},
         1,
         "",
         "неизвестный корневой раздел «HKCU»"},
        {{"set", key, "a", "REG_DWORD", "ten"}, 1, "", "«ten» не число REG_DWORD"},
        {{"set", key, "a", "REG_BINARY", "0g"}, 1, "", "«0g» не шестнадцатеричные байты"},
        {{"set", key, "a", "REG_QWORD", "1"}, 2, "", "неизвестный тип «REG_QWORD»"},
        {{"delete", "HKLM"}, 1, "", "Корневой раздел удалить нельзя"},
        {{}, 2, "", "не задана команда"},
        {{"query"}, 2, "", "не хватает операндов"},
        {{"frobnicate", key}, 2, "", "неверная команда или число операндов"},
        {{"--bogus", "query", key}, 2, "", "неизвестный параметр «--bogus»"},
        {{"query", key, "--regedit4"}, 2, "", "--regedit4 бывает только у export"},
        {{"--version"}, 0, versionText("listar-reg").toUtf8(), ""},
        {{"delete", "HKLM\\Software\\Зурбел\\листарь"}, 0, "", ""},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.arguments.join(' ').toStdString());
        const ToolRun result = run(step.arguments);
        EXPECT_EQ(result.exitCode, step.exitCode) << result.err.toStdString();
        // Standard output must match exactly, as scripts read it, while standard error only has to
        // contain the expected part.
        EXPECT_EQ(result.out, step.out);
        EXPECT_TRUE(result.err.contains(step.err)) << result.err.toStdString();
    }
    // The last step deleted листарь with its subkeys, which the store opened before the steps has
    // to notice, while the parent key remains.
    EXPECT_FALSE(program->openKey(ProgramsKey, false));
    EXPECT_TRUE(program->openKey(QStringLiteral("\\Software\\Зурбел"), false));
}

} // namespace
