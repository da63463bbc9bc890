// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/ReversibleText.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"
#include "system/ListarError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Value = SettingsStore::Value;

// Exercises SettingsStore, a tree of keys with typed values kept in one SQLite file, through its
// public calls only. A test opens a store, chooses a root key, opens a key, which becomes the
// current one, and then reads or writes values there; that order is needed for the reads and
// writes to reach anything. Further stores on the same file stand for other running copies, and a
// helper program gives real separate processes. The last tests put unwritable or damaged files in
// the store's place and check what is kept and what starts anew.
const QString ProgramsKey = QStringLiteral("\\Software\\Зурбел\\листарь\\программы");
// A parent of ProgramsKey, so deleting it has to take ProgramsKey along.
const QString MakerKey = QStringLiteral("\\Software\\Зурбел");
// Spelled SOFTWARE where the keys above have Software; since case is ignored, both begin at the
// same top key.
const QString ShellVerbKey = QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell\\Листарь");
// Built from the constant above it, which works because constants in one source file are
// initialized in the order they are written.
const QString ShellCommandKey = ShellVerbKey + QStringLiteral("\\command");

// The macro must be a string literal, as it is joined to the file name at compile time. The
// program's first argument picks what it does: write or probe.
const QString helper = QStringLiteral(LISTAR_TEST_HELPERS_DIR "/store_writer");

// What a call gave: its result as text, or the message it threw.
QString outcome(const std::function<QString()> &call)
{
    // Only ListarError becomes text. Any other exception goes on to the test framework and fails
    // the test. A call without a result returns an empty string, so success cannot be confused
    // with a message.
    try {
        return call();
    } catch (const ListarError &error) {
        return QStringLiteral("error: ") + error.message();
    }
}

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray result;
    // The list holds ints because a value such as 0xfe in braces would not compile where char is
    // signed; the cast keeps the low eight bits.
    for (int byte : list)
        result.append(char(byte));
    return result;
}

class SettingsStoreTest : public ::testing::Test
{
protected:
    // Each call gives another store on the same file, so two of them in one test behave like two
    // running copies of the program.
    std::unique_ptr<SettingsStore> openStore() const
    {
        auto store = std::make_unique<SettingsStore>(path);
        store->setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
        return store;
    }

    TempDir dir;
    // Must stay below `dir`, from which it is initialized. It is not const because one test points
    // it elsewhere before opening the store.
    QString path = dir.filePath(QStringLiteral("registry.sqlite"));
};

// ---- values: types and read rules ----

struct ReadCase
{
    const char *what;
    // Empty means that no value is stored at all, which is different from a value with no bytes.
    std::optional<Value> stored;
    // This and the next are outcome() texts: the result, or "error: " and the message.
    QString readString;
    QString readInteger;
};

// The integer column follows from two checks in order: data longer than four bytes fails to be
// got, and only then is a type other than DWord invalid. So "abc" with its zero byte, four bytes,
// is an invalid type, while "abcd" with five is a failed get; Ж takes three bytes and Зур seven.
// Shorter numbers are filled with zeros: 0x34, 0x12 reads as 0x1234, which is 4660.
TEST_F(SettingsStoreTest, ReadsFollowTheTypeRules)
{
    const QString failedGet = QStringLiteral("error: Failed to get data for 'v'");
    const QString invalid = QStringLiteral("error: Invalid data type for 'v'");
    // The _qba literals keep their full length, so a \0 written in them is part of the stored
    // data, as are zeros in the middle.
    const ReadCase cases[] = {
        {"missing", std::nullopt, "", failedGet},
        {"three-char string (4 bytes)", Value{SettingsStore::String, "abc\0"_qba}, "abc", invalid},
        {"four-char string (5 bytes)", Value{SettingsStore::String, "abcd\0"_qba}, "abcd",
         failedGet},
        {"empty string (its zero byte)", Value{SettingsStore::String, "\0"_qba}, "", invalid},
        {"string with no data", Value{SettingsStore::String, {}}, "", invalid},
        {"string up to first zero", Value{SettingsStore::String, "ab\0cd\0"_qba}, "ab", failedGet},
        {"Cyrillic string, 1 letter", Value{SettingsStore::String, "Ж\0"_qba}, "Ж", invalid},
        {"Cyrillic string, 3 letters", Value{SettingsStore::String, "Зур\0"_qba}, "Зур", failedGet},
        {"a path that is not UTF-8, as its reversible text",
         Value{SettingsStore::String, "/tmp/\xCE\xF2\0"_qba},
         ReversibleText::fromBytes("/tmp/\xCE\xF2"), failedGet},
        {"expandable string, unexpanded", Value{SettingsStore::ExpandString, "%HOME%\0"_qba},
         "%HOME%", failedGet},
        {"number", Value{SettingsStore::DWord, bytes({5, 0, 0, 0})}, invalid, "5"},
        {"negative number", Value{SettingsStore::DWord, bytes({0xfe, 0xff, 0xff, 0xff})}, invalid,
         "-2"},
        {"short number", Value{SettingsStore::DWord, bytes({0x34, 0x12})}, invalid, "4660"},
        {"number of 8 bytes", Value{SettingsStore::DWord, bytes({1, 0, 0, 0, 0, 0, 0, 0})}, invalid,
         failedGet},
        {"binary of 4 bytes", Value{SettingsStore::Binary, bytes({1, 2, 3, 4})}, invalid, invalid},
        {"binary of 8 bytes", Value{SettingsStore::Binary, bytes({1, 2, 3, 4, 5, 6, 7, 8})},
         invalid, failedGet},
        {"empty binary", Value{SettingsStore::Binary, {}}, "", invalid},
        {"multi-string", Value{SettingsStore::MultiString, "a\0b\0\0"_qba}, invalid, failedGet},
        {"unknown type", Value{11, bytes({1})}, invalid, invalid},
    };
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before stored. Without it the missing case would depend on its
        // place in the list; on the first round there is nothing to delete, which is allowed.
        store->deleteValue(QStringLiteral("v"));
        if (c.stored)
            store->writeValue(QStringLiteral("v"), *c.stored);
        // A stored value exists whatever its type or length, even where both typed reads refuse
        // it.
        EXPECT_EQ(store->valueExists(QStringLiteral("v")), c.stored.has_value());
        EXPECT_EQ(outcome([&] { return store->readString(QStringLiteral("v")); }), c.readString);
        EXPECT_EQ(outcome([&] { return QString::number(store->readInteger(QStringLiteral("v"))); }),
                  c.readInteger);
        if (c.stored) {
            // The raw read gives back type and bytes as stored, including the unknown type 11 and
            // data that the typed reads cut or reject.
            const std::optional<Value> raw = store->readValue(QStringLiteral("v"));
            ASSERT_TRUE(raw);
            EXPECT_EQ(raw->type, c.stored->type);
            EXPECT_EQ(raw->data, c.stored->data);
        }
    }
}

struct WriteCase
{
    const char *what;
    // Given the open store, so that each case can use a different typed write on the same value.
    std::function<void(SettingsStore &)> write;
    Value stored;
};

// Text is stored as UTF-8 with one zero byte after it, so an empty string is one byte and not
// none. Numbers take four bytes, lowest first: 0x01020304 becomes 4, 3, 2, 1, and -2 becomes fe ff
// ff ff. A bool is the number 1 or 0.
TEST_F(SettingsStoreTest, WritesStoreTypedBytes)
{
    const QString v = QStringLiteral("v");
    const WriteCase cases[] = {
        {"string",
         [&](SettingsStore &s) { s.writeString(v, QStringLiteral("abc")); },
         {SettingsStore::String, "abc\0"_qba}},
        {"Cyrillic string",
         [&](SettingsStore &s) { s.writeString(v, QStringLiteral("Зурбел")); },
         {SettingsStore::String, QStringLiteral("Зурбел").toUtf8().append('\0')}},
        {"the reversible text of a path that is not UTF-8, as the path's bytes",
         [&](SettingsStore &s) { s.writeString(v, ReversibleText::fromBytes("/\xCE\xF2")); },
         {SettingsStore::String, "/\xCE\xF2\0"_qba}},
        {"empty string",
         [&](SettingsStore &s) { s.writeString(v, {}); },
         {SettingsStore::String, "\0"_qba}},
        {"integer",
         [&](SettingsStore &s) { s.writeInteger(v, 0x01020304); },
         {SettingsStore::DWord, bytes({4, 3, 2, 1})}},
        {"negative integer",
         [&](SettingsStore &s) { s.writeInteger(v, -2); },
         {SettingsStore::DWord, bytes({0xfe, 0xff, 0xff, 0xff})}},
        {"true",
         [&](SettingsStore &s) { s.writeBool(v, true); },
         {SettingsStore::DWord, bytes({1, 0, 0, 0})}},
        {"false",
         [&](SettingsStore &s) { s.writeBool(v, false); },
         {SettingsStore::DWord, bytes({0, 0, 0, 0})}},
    };
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each write replaces the value written before it, whatever its type.
        c.write(*store);
        const std::optional<Value> raw = store->readValue(v);
        // Ends the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->type, c.stored.type);
        EXPECT_EQ(raw->data, c.stored.data);
    }
}

TEST_F(SettingsStoreTest, ValuesRoundTrip)
{
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    store->writeString(QStringLiteral("DirCopyPaste"), QStringLiteral("/home/пользователь/a b"));
    store->writeInteger(QStringLiteral("style"), 2);
    store->writeBool(QStringLiteral("memori4_5"), true);
    // Seven is a number writeBool does not produce; it is written raw to show how readBool treats
    // it.
    store->writeValue(QStringLiteral("flag"), {SettingsStore::DWord, bytes({7, 0, 0, 0})});
    EXPECT_EQ(store->readString(QStringLiteral("DirCopyPaste")),
              QStringLiteral("/home/пользователь/a b"));
    EXPECT_EQ(store->readInteger(QStringLiteral("style")), 2);
    EXPECT_TRUE(store->readBool(QStringLiteral("memori4_5")));
    EXPECT_TRUE(store->readBool(QStringLiteral("flag"))) << "any number but 0 reads as true";
    store->writeBool(QStringLiteral("memori4_5"), false);
    EXPECT_FALSE(store->readBool(QStringLiteral("memori4_5")));
    // A missing bool throws as a missing integer does and is not read as false, so callers have to
    // check valueExists first or catch the error.
    EXPECT_EQ(outcome([&] { return QString::number(store->readBool(QStringLiteral("nothing"))); }),
              QStringLiteral("error: Failed to get data for 'nothing'"));
}

TEST_F(SettingsStoreTest, DefaultValueHasTheEmptyName)
{
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(ShellCommandKey, true));
    EXPECT_FALSE(store->valueExists(QString()));
    store->writeString(QString(), QStringLiteral("\"/usr/bin/listar\" \"%1\""));
    EXPECT_TRUE(store->valueExists(QString()));
    EXPECT_EQ(store->readString(QString()), QStringLiteral("\"/usr/bin/listar\" \"%1\""));
    // A list of one empty name, not an empty list: the default value is counted among the others.
    EXPECT_EQ(store->valueNames(), QStringList{QString()});
}

// ---- names ignore letter case ----

struct CaseCase
{
    const char *what;
    QString writtenKey, readKey;
    QString writtenName, readName;
    // Whether the read spelling must reach what the written one made, for the key and for the
    // value name alike.
    bool same;
};

// The Greek case needs case folding and not just lower case: Σ becomes σ in lower case, while the
// final form ς is a lower-case letter already and would stay different. Folding brings all three
// together.
TEST_F(SettingsStoreTest, KeyPathsAndValueNamesIgnoreCase)
{
    const CaseCase cases[] = {
        {"the design's two spellings", QStringLiteral("\\Software\\Classes"),
         QStringLiteral("\\SOFTWARE\\Classes"), QStringLiteral("Npopup1"),
         QStringLiteral("NPopup1"), true},
        {"Cyrillic", MakerKey, QStringLiteral("\\software\\ЗУРБЕЛ"), QStringLiteral("разделители"),
         QStringLiteral("РАЗДЕЛИТЕЛИ"), true},
        {"Greek final sigma folds", QStringLiteral("\\Software\\ΟΔΟΣ"),
         QStringLiteral("\\Software\\οδος"), QStringLiteral("Σ"), QStringLiteral("ς"), true},
        {"other names", QStringLiteral("\\Software\\Зурбел"), QStringLiteral("\\Software\\Зурбе"),
         QStringLiteral("Npopup1"), QStringLiteral("Npopup2"), false},
    };
    for (const CaseCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new store, but on the same file for every case, which is why the keys are deleted at
        // the end of the round.
        const auto store = openStore();
        ASSERT_TRUE(store->openKey(c.writtenKey, true));
        store->writeString(c.writtenName, QStringLiteral("text"));
        EXPECT_EQ(store->openKey(c.readKey, false), c.same);
        if (c.same) {
            EXPECT_EQ(store->readString(c.readName), QStringLiteral("text"));
        }
        // Back to the written key, because in the last case the open above fails and in the others
        // it went by the other spelling. The value name is thus checked on its own, apart from the
        // key path.
        ASSERT_TRUE(store->openKey(c.writtenKey, false));
        EXPECT_EQ(store->valueExists(c.readName), c.same);
        // Case is ignored, so the first of these two calls already removes the whole tree; the
        // second finds nothing and does nothing.
        store->deleteKey(QStringLiteral("\\Software"));
        store->deleteKey(QStringLiteral("\\SOFTWARE"));
    }
}

TEST_F(SettingsStoreTest, FirstSpellingIsKept)
{
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(QStringLiteral("\\Software\\Зурбел\\листарь\\программы"), true));
    store->writeString(QStringLiteral("Npopup1"), QStringLiteral("/usr/bin/a"));
    // Replaces the text under the existing name and does not add a second value: the list below
    // still shows Npopup1 alone, now with the new text.
    store->writeString(QStringLiteral("NPOPUP1"), QStringLiteral("/usr/bin/b"));
    EXPECT_EQ(store->valueNames(), QStringList{QStringLiteral("Npopup1")});
    EXPECT_EQ(store->readString(QStringLiteral("NPopup1")), QStringLiteral("/usr/bin/b"));

    // Only Закладки is new here. The keys above it are found in their first spelling and are not
    // made again or renamed.
    ASSERT_TRUE(store->openKey(QStringLiteral("\\SOFTWARE\\ЗУРБЕЛ\\Листарь\\Закладки"), true));
    ASSERT_TRUE(store->openKey(QStringLiteral("\\software"), false));
    EXPECT_EQ(store->subKeyNames(), QStringList{QStringLiteral("Зурбел")});
    ASSERT_TRUE(store->openKey(QStringLiteral("\\Software\\Зурбел\\листарь"), false));
    // The names come sorted and not in the order of making, since программы was made first.
    EXPECT_EQ(store->subKeyNames(),
              (QStringList{QStringLiteral("Закладки"), QStringLiteral("программы")}));
}

// ---- the current key ----

TEST_F(SettingsStoreTest, WithoutCurrentKeyReadsFindNothingAndWritesFail)
{
    const auto store = openStore();
    EXPECT_TRUE(store->currentPath().isEmpty());
    EXPECT_FALSE(store->valueExists(QStringLiteral("style")));
    // A string read of nothing gives an empty string, whereas the integer read below throws.
    EXPECT_EQ(store->readString(QStringLiteral("style")), QString());
    EXPECT_FALSE(store->readValue(QStringLiteral("style")));
    EXPECT_EQ(outcome([&] { return QString::number(store->readInteger(QStringLiteral("style"))); }),
              QStringLiteral("error: Failed to get data for 'style'"));
    // The lambda returns an empty string after the write, so a write that wrongly succeeded would
    // show as "" and not as the message.
    EXPECT_EQ(outcome([&] {
                  store->writeString(QStringLiteral("style"), QStringLiteral("1"));
                  return QString();
              }),
              QStringLiteral("error: Failed to set data for 'style'"));
    EXPECT_EQ(outcome([&] {
                  store->writeBool(QStringLiteral("memori4_5"), true);
                  return QString();
              }),
              QStringLiteral("error: Failed to set data for 'memori4_5'"));
    EXPECT_TRUE(store->subKeyNames().isEmpty());
    // Nothing to compare here: the call must simply not throw without a current key.
    store->deleteValue(QStringLiteral("style"));
}

TEST_F(SettingsStoreTest, FailedOpenKeepsThePreviousCurrentKey)
{
    const auto store = openStore();
    EXPECT_FALSE(store->openKey(ProgramsKey, false)) << "a fresh store has no keys";
    EXPECT_TRUE(store->currentPath().isEmpty());
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    store->writeInteger(QStringLiteral("style"), 1);
    // This path was not made, so the open fails; the two checks after it show that neither the
    // path nor the key behind it has moved.
    EXPECT_FALSE(store->openKey(ShellCommandKey, false));
    EXPECT_EQ(store->currentPath(), ProgramsKey);
    EXPECT_EQ(store->readInteger(QStringLiteral("style")), 1);
}

TEST_F(SettingsStoreTest, RelativePathsStartAtTheCurrentKey)
{
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(QStringLiteral("relative"), true)) << "no current key: from root";
    EXPECT_EQ(store->currentPath(), QStringLiteral("\\relative"));
    ASSERT_TRUE(store->openKey(MakerKey, true));
    // No leading backslash, so the path is added to the current key, \Software\Зурбел. With one it
    // would start at the root.
    ASSERT_TRUE(store->openKey(QStringLiteral("листарь\\Закладки"), true));
    EXPECT_EQ(store->currentPath(), QStringLiteral("\\Software\\Зурбел\\листарь\\Закладки"));
    store->writeBool(QStringLiteral("TopDownVisible"), true);
    // An absolute path in other letters leads to the same key, which proves that the relative open
    // made it in the right place.
    ASSERT_TRUE(store->openKey(QStringLiteral("\\software\\зурбел\\листарь\\закладки"), false));
    EXPECT_TRUE(store->readBool(QStringLiteral("TopDownVisible")));
}

TEST_F(SettingsStoreTest, RootKeyChangeClosesTheCurrentKey)
{
    const auto store = openStore();
    EXPECT_EQ(store->rootKey(), QStringLiteral("HKEY_LOCAL_MACHINE"));
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    store->writeInteger(QStringLiteral("style"), 2);
    // Changing the root drops the current key, so a later relative path or write cannot land under
    // the wrong root by accident.
    store->setRootKey(QStringLiteral("HKEY_CURRENT_USER"));
    EXPECT_TRUE(store->currentPath().isEmpty());
    EXPECT_FALSE(store->openKey(ProgramsKey, false)) << "another root holds other keys";
    // The values of the first root were kept all the while, but its key has to be opened again:
    // changing the root back does not restore it.
    store->setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
    ASSERT_TRUE(store->openKey(ProgramsKey, false));
    EXPECT_EQ(store->readInteger(QStringLiteral("style")), 2);
}

TEST_F(SettingsStoreTest, DeletedCurrentKeyStaysDeleted)
{
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    store->writeString(QStringLiteral("Npopup1"), QStringLiteral("/usr/bin/a"));
    store->deleteKey(ProgramsKey);
    // The path is still reported though the key behind it is gone, so currentPath() does not tell
    // whether a write will succeed.
    EXPECT_EQ(store->currentPath(), ProgramsKey);
    EXPECT_FALSE(store->valueExists(QStringLiteral("Npopup1")));
    EXPECT_EQ(store->readString(QStringLiteral("NPopup1")), QString());
    EXPECT_EQ(outcome([&] {
                  store->writeString(QStringLiteral("Npopup1"), QStringLiteral("/usr/bin/b"));
                  return QString();
              }),
              QStringLiteral("error: Failed to set data for 'Npopup1'"));

    // The same path made again, here by another running copy, is another key.
    const auto other = openStore();
    ASSERT_TRUE(other->openKey(ProgramsKey, true));
    other->writeString(QStringLiteral("Npopup1"), QStringLiteral("/usr/bin/c"));
    // The store holds on to the key it opened and not to its path: the new key of the same name,
    // with its value, stays out of reach until it is opened.
    EXPECT_FALSE(store->valueExists(QStringLiteral("Npopup1")));
    EXPECT_THROW(store->writeInteger(QStringLiteral("style"), 1), ListarError);
    // A relative path starts at the deleted key, and even with creation asked for it must not
    // bring that key back.
    EXPECT_FALSE(store->openKey(QStringLiteral("sub"), true)) << "nothing is made below it";
    // An absolute open looks the path up afresh and so finds the key the other store made, with
    // its value.
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    EXPECT_EQ(store->readString(QStringLiteral("NPopup1")), QStringLiteral("/usr/bin/c"));
}

// ---- deleting ----

TEST_F(SettingsStoreTest, DeleteKeyRemovesEverythingBelowIt)
{
    const auto store = openStore();
    for (const QString &key : {ProgramsKey, QStringLiteral("\\Software\\Зурбел\\листарь\\Закладки"),
                               QStringLiteral("\\Software\\Other")}) {
        ASSERT_TRUE(store->openKey(key, true));
        // Each key stores its own path, so the surviving one can be recognised below by its text.
        store->writeString(QStringLiteral("v"), key);
    }
    ASSERT_TRUE(store->openKey(MakerKey, false));
    store->writeInteger(QStringLiteral("own"), 1);

    // Given in other letters than the key was made with; deleting ignores case as opening does.
    store->deleteKey(QStringLiteral("\\SOFTWARE\\зурбел"));
    for (const QString &gone :
         {MakerKey, QStringLiteral("\\Software\\Зурбел\\листарь"), ProgramsKey,
          QStringLiteral("\\Software\\Зурбел\\листарь\\Закладки")})
        EXPECT_FALSE(store->openKey(gone, false)) << gone.toStdString();
    // A sibling outside the deleted branch, under the same \Software, keeps its value.
    ASSERT_TRUE(store->openKey(QStringLiteral("\\Software\\Other"), false));
    EXPECT_EQ(store->readString(QStringLiteral("v")), QStringLiteral("\\Software\\Other"));

    // Made again, the keys come back empty.
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    EXPECT_TRUE(store->valueNames().isEmpty());
    // Opens without being asked to create: making ProgramsKey made its parents again as well. The
    // old value `own` must not come back with them.
    ASSERT_TRUE(store->openKey(MakerKey, false));
    EXPECT_FALSE(store->valueExists(QStringLiteral("own")));
}

TEST_F(SettingsStoreTest, ShellVerbKeyGoesWithItsCommandKey)
{
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(ShellCommandKey, true));
    store->writeString(QString(), QStringLiteral("listar \"%1\""));
    // Only the verb key is named; its command key below it, with the default value, has to go in
    // the same call.
    store->deleteKey(ShellVerbKey);
    EXPECT_FALSE(store->openKey(ShellCommandKey, false));
    EXPECT_FALSE(store->openKey(ShellVerbKey, false));
    // The parent stays, now without subkeys: deleting goes down the tree and does not tidy
    // upwards.
    ASSERT_TRUE(store->openKey(QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell"), false));
    EXPECT_TRUE(store->subKeyNames().isEmpty());
}

TEST_F(SettingsStoreTest, UninstallOnAFreshStoreLeavesNothing)
{
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(MakerKey, true));
    // The key deleted is the current one, which is allowed; the store can go on to open another
    // path straight away.
    store->deleteKey(MakerKey);
    ASSERT_TRUE(store->openKey(ShellVerbKey, true));
    store->deleteKey(ShellVerbKey);
    EXPECT_FALSE(store->openKey(MakerKey, false));
    EXPECT_FALSE(store->openKey(ShellVerbKey, false));
}

TEST_F(SettingsStoreTest, DeletingWhatIsMissingDoesNothing)
{
    const auto store = openStore();
    store->deleteKey(ProgramsKey);
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    store->writeInteger(QStringLiteral("style"), 1);
    store->deleteValue(QStringLiteral("missing"));
    store->deleteKey(ProgramsKey + QStringLiteral("\\missing"));
    // The bare root path deletes nothing: the value read on the next line is still there, and so
    // is the current key.
    store->deleteKey(QStringLiteral("\\"));
    EXPECT_EQ(store->readInteger(QStringLiteral("style")), 1);
    store->deleteValue(QStringLiteral("STYLE"));
    EXPECT_FALSE(store->valueExists(QStringLiteral("style")));
}

// ---- the file ----

TEST_F(SettingsStoreTest, EveryCallGoesToTheFile)
{
    const auto first = openStore();
    const auto second = openStore();
    ASSERT_TRUE(first->openKey(ProgramsKey, true));
    // Opens without creating, so it succeeds only because the first store's new key is already in
    // the file.
    ASSERT_TRUE(second->openKey(ProgramsKey, false));
    first->writeInteger(QStringLiteral("style_page"), 3);
    // A store must not answer from values it remembers, since another copy may have written since;
    // the same goes for the deletion below.
    EXPECT_EQ(second->readInteger(QStringLiteral("style_page")), 3);
    second->deleteValue(QStringLiteral("style_page"));
    EXPECT_FALSE(first->valueExists(QStringLiteral("style_page")));
    EXPECT_FALSE(first->isReadOnly());
    EXPECT_FALSE(first->damagedFileKeptAs());
}

// An export reads key after key while the program may write: inside a snapshot the keys it
// reads are all from before another copy's commit; after it, the new values show.
TEST_F(SettingsStoreTest, SnapshotReadsAreUntouchedByAnotherCopysCommit)
{
    const auto reader = openStore();
    const auto writer = openStore();
    const QString bookmarks = ProgramsKey + QStringLiteral("\\Zakladki");
    ASSERT_TRUE(writer->openKey(bookmarks, true));
    writer->writeString(QStringLiteral("1"), QStringLiteral("/old"));
    ASSERT_TRUE(writer->openKey(ProgramsKey, true));
    writer->writeString(QStringLiteral("DirCopyPaste"), QStringLiteral("/old"));

    // Opening moves the reader's current key each time, so the order of the reads does not matter.
    // EXPECT is used because ASSERT cannot leave a lambda that returns a value.
    const auto read = [&](const QString &key, const QString &name) {
        EXPECT_TRUE(reader->openKey(key, false));
        return reader->readString(name);
    };
    reader->readSnapshot([&] {
        EXPECT_EQ(read(ProgramsKey, QStringLiteral("DirCopyPaste")), QStringLiteral("/old"));
        // The commit succeeds while the reader is still inside its snapshot, so a long export does
        // not hold up a writer. The writer's current key is ProgramsKey, opened last above.
        EXPECT_TRUE(writer->transaction([&] {
            writer->writeString(QStringLiteral("DirCopyPaste"), QStringLiteral("/new"));
            ASSERT_TRUE(writer->openKey(bookmarks, false));
            writer->writeString(QStringLiteral("1"), QStringLiteral("/new"));
        }));
        // This key was not read before the commit, and still it shows the old value: the snapshot
        // covers the whole store and not only what has been read so far.
        EXPECT_EQ(read(bookmarks, QStringLiteral("1")), QStringLiteral("/old"));
    });
    EXPECT_EQ(read(bookmarks, QStringLiteral("1")), QStringLiteral("/new"));
    EXPECT_EQ(read(ProgramsKey, QStringLiteral("DirCopyPaste")), QStringLiteral("/new"));
}

TEST_F(SettingsStoreTest, DefaultFileIsInTheConfigFolder)
{
    const QString file = SettingsStore::defaultFilePath();
    EXPECT_EQ(file, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/listar/registry.sqlite"));
    // The folder, though not the store file, has to exist once the path has been asked for.
    EXPECT_TRUE(QFileInfo(QFileInfo(file).path()).isDir());
}

TEST_F(SettingsStoreTest, MissingFolderIsMade)
{
    // Two folders, config and listar, are missing here. The path is set before openStore(), which
    // reads it when the store is made.
    path = dir.filePath(QStringLiteral("config/listar/registry.sqlite"));
    const auto store = openStore();
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    store->writeInteger(QStringLiteral("style"), 1);
    EXPECT_TRUE(QFileInfo::exists(path));
}

// ---- other processes ----

// Starts the helper program; fails the test when it does not start.
void startHelper(QProcess &process, const QStringList &arguments, const QString &program = helper)
{
    process.start(program, arguments);
    // A failed ASSERT leaves only this function, and the caller goes on; its waitForFinished then
    // returns false for the process that did not start.
    ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
}

TEST_F(SettingsStoreTest, TwoWritingProcessesLoseNothing)
{
    // Writes per writer. With two helpers and this process that makes 450 values in one key.
    constexpr int count = 150;
    QProcess writers[2];
    for (int i = 0; i < 2; ++i)
        startHelper(writers[i], {QStringLiteral("write"), path, ProgramsKey,
                                 QStringLiteral("w%1-").arg(i), QString::number(count)});
    // Meanwhile this process writes too.
    const auto store = openStore();
    // Creation is asked for because any of the three writers may come first, and the others must
    // then join the key it made.
    ASSERT_TRUE(store->openKey(ProgramsKey, true));
    for (int n = 0; n < count; ++n)
        store->writeInteger(QStringLiteral("main-%1").arg(n), n);
    for (QProcess &writer : writers) {
        // Waiting for both helpers before anything is read makes the counts below final.
        ASSERT_TRUE(writer.waitForFinished(120000));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }
    for (int n = 0; n < count; ++n) {
        // Asked for as W0 although the helper was given w0, so values written by another process
        // are found without regard to case too.
        EXPECT_EQ(store->readString(QStringLiteral("W0-%1").arg(n)), QString::number(n));
        EXPECT_EQ(store->readString(QStringLiteral("w1-%1").arg(n)), QString::number(n));
        EXPECT_EQ(store->readInteger(QStringLiteral("main-%1").arg(n)), n);
    }
    // All names are there once: a lost write would make the number smaller, and a name entered
    // twice would make it larger.
    EXPECT_EQ(store->valueNames().size(), 3 * count);
}

TEST_F(SettingsStoreTest, KilledWriterLosesNoCompletedWrite)
{
    QProcess writer;
    // A million writes are far more than the helper gets to before it is killed, so the kill lands
    // in the middle of its work.
    startHelper(writer, {QStringLiteral("write"), path, ProgramsKey, QStringLiteral("k"),
                         QStringLiteral("1000000")});
    QByteArray output;
    // Waits for 40 whole lines, but also stops when nothing arrives for 30 seconds; the check of
    // the line count below then fails.
    while (output.count('\n') < 40 && writer.waitForReadyRead(30000))
        output += writer.readAllStandardOutput();
    // SIGKILL on Unix: the helper cannot finish a write or close its file, so the store is left as
    // it stood at that moment. QProcess reports such an end as CrashExit.
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
    // Lines printed before the kill may still be in the pipe, and they count as well.
    output += writer.readAllStandardOutput();

    QList<QByteArray> lines = output.split('\n');
    lines.removeLast(); // a line cut short, or the empty rest after the last newline
    ASSERT_GE(lines.size(), 40);
    const auto store = openStore();
    // A file left behind by a killed writer is not a damaged one: it must be used and not set
    // aside.
    EXPECT_FALSE(store->damagedFileKeptAs());
    ASSERT_TRUE(store->openKey(ProgramsKey, false));
    for (const QByteArray &line : lines)
        EXPECT_EQ(store->readString(QStringLiteral("k") + QString::fromLatin1(line)),
                  QString::fromLatin1(line));
    // The dead process must not leave a lock that keeps later writers out.
    store->writeString(QStringLiteral("after"), QStringLiteral("written"));
    EXPECT_EQ(store->readString(QStringLiteral("after")), QStringLiteral("written"));
}

// ---- a store that cannot be written ----

struct ReadOnlyCase
{
    const char *what;
    mode_t folderMode;
    mode_t fileMode;
    bool damaged; // the file holds no store
    // The whole standard output of the helper, compared as it stands, so the order of its lines
    // matters.
    QString probed;
};

TEST_F(SettingsStoreTest, UnwritableStoreReadsButRefusesWrites)
{
    // Root ignores permission bits, so there the probe runs as an ordinary user, for whom
    // the folder and file (owned by root) are as unwritable as their bits say.
    const bool root = geteuid() == 0;
    // Reading works as usual, while a write gives the message and creating a key returns false
    // without one.
    const QString readable = QStringLiteral("readonly=1\nopen=1\nread=/mnt/папка\n"
                                            "write=Failed to set data for 'DirCopyPaste'\n"
                                            "create=0\n");
    // In the first case the file's own bits must be the only obstacle, so the folder has to be
    // writable for whoever runs the probe: for everyone when that is not the owner. In the second
    // the file is writable but its folder is not, and SQLite needs to make its side files there.
    const ReadOnlyCase cases[] = {
        {"read-only file", root ? 0777u : 0755u, 0444u, false, readable},
        {"read-only folder", 0555u, 0666u, false, readable},
        {"damaged file in a read-only folder", 0555u, 0666u, true,
         QStringLiteral("readonly=1\nopen=0\nread=\n"
                        "write=Failed to set data for 'DirCopyPaste'\ncreate=0\n")},
    };
    const QByteArray garbage = QByteArray("not a store\n").repeated(100);
    for (const ReadOnlyCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The store gets a folder of its own inside, whose mode can be taken away without touching
        // the temporary folder around it.
        TempDir outer;
        const QString folder = outer.createDir(QStringLiteral("store"));
        const QString file = folder + QStringLiteral("/registry.sqlite");
        if (c.damaged) {
            outer.createFile(QStringLiteral("store/registry.sqlite"), garbage);
        } else {
            // Lives only in this block, so it is closed and has written everything before the
            // modes change.
            SettingsStore store(file);
            store.setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
            ASSERT_TRUE(store.openKey(ProgramsKey, true));
            store.writeString(QStringLiteral("DirCopyPaste"), QStringLiteral("/mnt/папка"));
        }
        // Lets another user pass through the temporary folder; otherwise the probe could fail for
        // a reason that has nothing to do with the store.
        ASSERT_EQ(chmod(QFile::encodeName(outer.path()).constData(), 0755), 0);
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);

        QProcess probe;
        QStringList arguments{QStringLiteral("probe"), file, ProgramsKey,
                              QStringLiteral("DirCopyPaste")};
        // setpriv takes the helper and its arguments after its own options. The supplementary
        // groups are cleared too, so that no group of root's still gives access.
        if (root) {
            arguments =
                QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                            QStringLiteral("--clear-groups"), helper} +
                arguments;
            startHelper(probe, arguments, QStringLiteral("setpriv"));
        } else {
            startHelper(probe, arguments);
        }
        ASSERT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()), c.probed);

        // Nothing was changed, moved or deleted.
        chmod(QFile::encodeName(folder).constData(), 0755);
        // The modes are given back so that the file can be read here and the temporary folder can
        // be removed afterwards.
        chmod(QFile::encodeName(file).constData(), 0644);
        if (c.damaged) {
            QFile kept(file);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // In a folder that cannot be written, a damaged file cannot be set aside: it stays
            // under its name with the same bytes.
            EXPECT_EQ(kept.readAll(), garbage);
            continue;
        }
        SettingsStore store(file);
        store.setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
        ASSERT_TRUE(store.openKey(ProgramsKey, false));
        EXPECT_EQ(store.readString(QStringLiteral("DirCopyPaste")), QStringLiteral("/mnt/папка"));
    }
}

// ---- a damaged store file ----

struct DamageCase
{
    const char *what;
    // Makes the bad file from the bytes of a sound store; the cases that need no real data ignore
    // the argument.
    std::function<QByteArray(const QByteArray &realStore)> content;
};

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts)
{
    // A real store of several pages, closed so that all of it is in the main file.
    QByteArray realStore;
    {
        const QString realPath = dir.filePath(QStringLiteral("real.sqlite"));
        SettingsStore store(realPath);
        store.setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
        ASSERT_TRUE(store.openKey(ProgramsKey, true));
        // 300 texts of 100 letters are 30000 bytes without names, enough to spread the data over
        // many pages.
        for (int n = 0; n < 300; ++n)
            store.writeString(QStringLiteral("value%1").arg(n), QString(100, QLatin1Char('x')));
    }
    {
        QFile real(dir.filePath(QStringLiteral("real.sqlite")));
        ASSERT_TRUE(real.open(QIODevice::ReadOnly));
        realStore = real.readAll();
        // Makes sure that the bytes from 4096 to 12288 overwritten below lie inside the file and
        // that half of it still holds several pages.
        ASSERT_GT(realStore.size(), 8 * 4096);
    }
    // The cases fail at different depths. Text and zeros have no SQLite header, and 60 bytes end
    // within it, as it is 100 long. The half and the overwritten file keep a good header, so
    // looking at the start of the file is not enough.
    const DamageCase cases[] = {
        {"text file", [](const QByteArray &) { return QByteArray("not a store\n").repeated(500); }},
        {"zeros", [](const QByteArray &) { return QByteArray(8192, '\0'); }},
        {"truncated to half", [](const QByteArray &real) { return real.left(real.size() / 2); }},
        {"truncated inside its header", [](const QByteArray &real) { return real.left(60); }},
        {"pages overwritten",
         [](const QByteArray &real) {
             QByteArray damaged = real;
             // Replaces 8192 bytes from offset 4096 on and leaves the length as it was, so neither
             // the header nor the size gives the damage away.
             damaged.replace(4096, 8192, QByteArray(8192, '\x5a'));
             return damaged;
         }},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        const QString file = caseDir.filePath(QStringLiteral("registry.sqlite"));
        const QByteArray damaged = c.content(realStore);
        caseDir.createFile(QStringLiteral("registry.sqlite"), damaged);
        // A side file under the name SQLite would look for beside the new store. It has to move
        // away with the damaged file, or it would be met again by the fresh one.
        caseDir.createFile(QStringLiteral("registry.sqlite-wal"), "stale side file");

        SettingsStore store(file);
        store.setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
        // Set only when a file was put aside; checked before it is dereferenced on the next line.
        ASSERT_TRUE(store.damagedFileKeptAs());
        const QString kept = *store.damagedFileKeptAs();
        EXPECT_NE(kept, file);
        EXPECT_EQ(QFileInfo(kept).path(), caseDir.path()) << "kept beside the store";
        QFile keptFile(kept);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        // Kept byte for byte, with no attempt at repair, so that the user can still try to get
        // something out of it.
        EXPECT_EQ(keptFile.readAll(), damaged);
        // The side file follows the new name, so the two still belong together for SQLite.
        QFile keptWal(kept + QStringLiteral("-wal"));
        ASSERT_TRUE(keptWal.open(QIODevice::ReadOnly));
        EXPECT_EQ(keptWal.readAll(), QByteArray("stale side file"));

        EXPECT_FALSE(store.isReadOnly());
        EXPECT_FALSE(store.openKey(ProgramsKey, false)) << "the fresh store is empty";
        ASSERT_TRUE(store.openKey(ProgramsKey, true));
        store.writeInteger(QStringLiteral("style"), 1);
        EXPECT_EQ(store.readInteger(QStringLiteral("style")), 1);

        // The new store must pass the same examination, or each start would set aside one more
        // file. The first store is still open meanwhile.
        const SettingsStore again(file);
        EXPECT_FALSE(again.damagedFileKeptAs());
    }
}

// Something else than a regular file where the store file should be: set aside untouched
// like a damaged file, and a fresh store starts (before, a throw-away store in memory
// started silently and every write failed).
TEST_F(SettingsStoreTest, NotAFileWhereTheStoreShouldBeIsSetAside)
{
    // A folder has to be moved with what is in it. A pipe needs care of another kind: opening one
    // for reading waits for a writer, so the kind of file must be known before it is opened.
    const struct
    {
        const char *what;
        std::function<void(const QString &place)> make;
        bool holdsKeepTxt;
    } cases[] = {
        {"folder with a file in it",
         [](const QString &place) {
             QDir().mkpath(place);
             QFile inside(place + QStringLiteral("/keep.txt"));
             // Leaves only this lambda when it fails; the check for keep.txt further down then
             // fails as well.
             ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
             inside.write("mine");
         },
         true},
        {"empty folder", [](const QString &place) { QDir().mkpath(place); }, false},
        {"named pipe",
         [](const QString &place) { ASSERT_EQ(mkfifo(QFile::encodeName(place), 0600), 0); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        const QString file = caseDir.filePath(QStringLiteral("registry.sqlite"));
        c.make(file);

        SettingsStore store(file);
        store.setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
        ASSERT_TRUE(store.damagedFileKeptAs());
        const QFileInfo kept(*store.damagedFileKeptAs());
        EXPECT_EQ(kept.path(), caseDir.path()) << "kept beside the store";
        // What was moved is still a folder or a pipe, and not a regular file made in its place.
        EXPECT_TRUE(kept.exists() && !kept.isFile());
        // Looked for in every case: only the first has the file, and a path below a pipe simply
        // does not exist.
        EXPECT_EQ(QFileInfo::exists(kept.filePath() + QStringLiteral("/keep.txt")), c.holdsKeepTxt);
        EXPECT_TRUE(QFileInfo(file).isFile());
        EXPECT_FALSE(store.isReadOnly());
        ASSERT_TRUE(store.openKey(ProgramsKey, true));
        store.writeInteger(QStringLiteral("style"), 2);
        // Opened again, the store finds a regular file of its own and sets nothing aside.
        EXPECT_EQ(SettingsStore(file).damagedFileKeptAs(), std::nullopt);
    }
}

TEST_F(SettingsStoreTest, SecondDamagedFileGetsItsOwnName)
{
    // A set, so two rounds that gave the same name would leave one entry and fail the count below.
    QSet<QString> kept;
    for (int round = 0; round < 2; ++round) {
        // Overwrites the fresh store that the round before left at this path. The number makes the
        // two damaged files differ.
        dir.createFile(QStringLiteral("registry.sqlite"), "garbage " + QByteArray::number(round));
        const SettingsStore store(path);
        ASSERT_TRUE(store.damagedFileKeptAs());
        kept.insert(*store.damagedFileKeptAs());
    }
    EXPECT_EQ(kept.size(), 2);
    // Both are still there: the second was not moved over the first.
    for (const QString &file : kept)
        EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace
