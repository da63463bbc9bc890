// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/ZakladkaForm.h"
#include "support/BookmarkLayout.h"
#include "support/BookmarksFixture.h"
#include "support/FolderSnapshot.h"
#include "support/ScopedEnvironment.h"
#include "system/FolderVerbEntry.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QStatusBar>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The options submenu of the bookmarks window, with the user's home (and so the folder
// verb's desktop entry) in a temporary folder.
class BookmarkOptionsTest : public BookmarksFixture
{
protected:
    // The members below are initialised before this body runs, so HOME already names the temporary
    // folder when the window is created. The base class is built earlier still, which is why form
    // can be used here.
    BookmarkOptionsTest()
    {
        form2 = std::unique_ptr<TForm2>(form->Bookmarks->CreateBookmarksWindow());
    }

    // Emitting the signal directly runs the submenu's handler without a popup on screen. The marks
    // follow the store at this moment, so a test that changes the store calls this again before it
    // looks at them.
    void openOptions() { emit form2->Nstule_str->aboutToShow(); }
    // Leaves ProgramsKey as the current key of the shared store. Use the returned store at once:
    // any other helper that opens a key moves it elsewhere.
    SettingsStore &programsKey()
    {
        store().openKey(RegistryKeys::ProgramsKey, true);
        return store();
    }
    // The false argument keeps the check from creating the key it looks for. With true, as the
    // other helpers pass, the assertions that a key is gone could not hold.
    bool keyExists(const QString &path) { return store().openKey(path, false); }
    // Writes the folder verb's command as some program registered it.
    void registerVerb(const QString &command)
    {
        store().openKey(RegistryKeys::ShellCommandKey, true);
        // The command is the key's unnamed value, hence the empty QString() as its name;
        // verbCommand reads it back the same way.
        store().writeString(QString(), command);
    }
    // The command this program registers: its own executable, quoted, and the folder.
    QString thisProgramsCommand() const
    {
        // For an executable /opt/x the result is "/opt/x" "%1", with both parts in quotes. The
        // tests compare this text exactly.
        return '"' + form->platform().executablePath + QStringLiteral("\" \"%1\"");
    }
    QString verbCommand()
    {
        // Opening with true creates a missing key, so this helper cannot show that the verb is
        // absent. Tests for absence call keyExists instead.
        store().openKey(RegistryKeys::ShellCommandKey, true);
        return store().readString(QString());
    }

    // The program's data and cache folders (in the temporary home), each holding a file
    // and a folder with a file.
    static QByteArray dataFolder()
    {
        // Worked out at each call and not kept in a constant, because the location depends on
        // HOME, which the fixture changes for each test.
        return QFile::encodeName(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/listar");
    }
    static QByteArray cacheFolder()
    {
        return QFile::encodeName(
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/listar");
    }
    static int symlink(const QByteArray &target, const QByteArray &link)
    {
        // The leading :: picks the POSIX function; without it this wrapper would name itself. The
        // result is 0 on success and -1 on failure, so callers assert 0.
        return ::symlink(target.constData(), link.constData());
    }
    static void fillProgramFolders()
    {
        // One file lies at the top and one a level down, so an uninstall that did not descend into
        // subfolders would leave something behind.
        for (const QByteArray &folder : {dataFolder(), cacheFolder()}) {
            writeFile(folder + "/file", "kept by the program");
            writeFile(folder + "/inner/file", "kept by the program");
        }
    }

    // The order of these members matters. home must exist before homeVariable takes its path, and
    // form2, declared last, is destroyed first, while the temporary home and the base's main
    // window are still there.
    TempDir home;
    ScopedEnvironment homeVariable{"HOME", QFile::encodeName(home.path())};
    std::unique_ptr<TForm2> form2;
};

TEST_F(BookmarkOptionsTest, MarksFollowTheStoredSwitchesWhenTheSubmenuOpens)
{
    openOptions(); // nothing stored: the marks a new window starts with stay
    EXPECT_FALSE(form2->NStr_visible->isChecked());
    EXPECT_FALSE(form2->N45memoriPath->isChecked());
    EXPECT_TRUE(form2->NStatusBarVisible->isChecked());
    EXPECT_FALSE(form2->NShellDirectoryOpen->isChecked());

    // Each value stored here is the opposite of the mark checked above, so the assertions below
    // pass only if the handler really read the store. This flag lies under ProgramsKey, the next
    // two under the bookmarks key.
    programsKey().writeBool("memori4_5", true);
    bookmarksKey().writeBool("разделители", true);
    bookmarksKey().writeBool("NStatusBarVisible", false);
    registerVerb(thisProgramsCommand());
    openOptions();
    EXPECT_TRUE(form2->NStr_visible->isChecked());
    EXPECT_TRUE(form2->N45memoriPath->isChecked());
    EXPECT_FALSE(form2->NStatusBarVisible->isChecked());
    EXPECT_TRUE(form2->NShellDirectoryOpen->isChecked());
}

TEST_F(BookmarkOptionsTest, VerbOfAnotherExecutableLeavesTheMarkOff)
{
    const QString own = thisProgramsCommand();
    // Near misses of the registered command, each of which must count as foreign. The last one
    // cuts the four characters "%1" with their quotes from the end and appends %1 bare.
    const QString others[] = {
        QStringLiteral("\"/usr/local/bin/listar\" \"%1\""),
        own.toUpper(),                                   // other letter case
        own.left(own.size() - 4) + QStringLiteral("%1"), // %1 unquoted
    };
    for (const QString &command : others) {
        registerVerb(command);
        openOptions();
        EXPECT_FALSE(form2->NShellDirectoryOpen->isChecked()) << command.toStdString();
    }
}

TEST_F(BookmarkOptionsTest, OpeningTheSubmenuNeverTurnsTheVerbMarkOff)
{
    // setChecked emits toggled but not triggered, so the mark is on while no verb is registered.
    // Opening the submenu may switch the mark on, yet must leave this one as it is.
    form2->NShellDirectoryOpen->setChecked(true);
    openOptions();
    EXPECT_TRUE(form2->NShellDirectoryOpen->isChecked());
}

TEST_F(BookmarkOptionsTest, UnregisteredVerbCreatesNoKeyWhenTheSubmenuOpens)
{
    // Looking for the verb has to be a pure read. A handler that opened the key with the create
    // flag would leave an empty verb behind just because the user looked at the menu.
    openOptions();
    EXPECT_FALSE(keyExists(RegistryKeys::ShellCommandKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

TEST_F(BookmarkOptionsTest, VerbSwitchRegistersAndRemovesTheVerbAndItsDesktopEntry)
{
    // trigger() first flips the check mark and then emits triggered. The mark starts off, so this
    // call registers the verb and the next one removes it.
    form2->NShellDirectoryOpen->trigger();
    EXPECT_EQ(verbCommand(), thisProgramsCommand());
    EXPECT_TRUE(QFileInfo::exists(FolderVerbEntry::filePath()));

    form2->NShellDirectoryOpen->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::ShellCommandKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
    EXPECT_FALSE(QFileInfo::exists(FolderVerbEntry::filePath()));
}

// The desktop entry that cannot be removed is reported, and the verb stays registered with
// it: switching off and the uninstall stop before they change the store.
TEST_F(BookmarkOptionsTest, EntryThatCannotBeRemovedIsReportedAndTheVerbStays)
{
    // Both ways of removing the verb run against the same prepared state and must end in the same
    // result.
    const struct
    {
        const char *what;
        std::function<void()> act;
    } cases[] = {
        {"switched off", [this] { form2->NShellDirectoryOpen->trigger(); }},
        {"uninstall",
         [this] {
             dialogs.yesNoAnswers = {true};
             form2->N1->trigger();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fillBookmarks(store(), {{1, "/a", "a"}});
        // Clearing the mark first makes the trigger below a switch-on whatever the previous round
        // left, so the verb and its desktop entry exist before act runs.
        form2->NShellDirectoryOpen->setChecked(false);
        form2->NShellDirectoryOpen->trigger();
        const QString entry = FolderVerbEntry::filePath();
        ASSERT_TRUE(QFile::remove(entry));
        // A folder with a file in it takes the place of the entry, and removing it as a file fails
        // whatever the user's rights are. createFile wants a path relative to home: mid drops the
        // home path and, with the + 1, the slash after it.
        home.createFile(entry.mid(home.path().size() + 1) + "/inside");
        // Drops messages from the preparation and from the round before, so the comparison below
        // sees just what act reported.
        dialogs.messages.clear();

        c.act();

        EXPECT_EQ(dialogs.messages,
                  QStringList{QStringLiteral("Не удалось удалить файл \"%1\"").arg(entry)});
        EXPECT_EQ(verbCommand(), thisProgramsCommand());
        EXPECT_EQ(bookmarkLayout(store()), "1=/a|a");
        // Clears the obstacle, so that the next round can write a real entry at this path.
        QDir(entry).removeRecursively();
    }
}

TEST_F(BookmarkOptionsTest, VerbSwitchOverwritesAnotherProgramsVerbAndThenRemovesIt)
{
    registerVerb("\"/usr/bin/other\" \"%1\"");
    // The foreign command leaves the mark off, so the first trigger means switching on and
    // overwrites it. The second removes the key, although another program had created it.
    openOptions();
    form2->NShellDirectoryOpen->trigger();
    EXPECT_EQ(verbCommand(), thisProgramsCommand());
    form2->NShellDirectoryOpen->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

TEST_F(BookmarkOptionsTest, SeparatorSwitchWritesTheFlag)
{
    form2->NStr_visible->trigger();
    EXPECT_TRUE(bookmarksKey().readBool("разделители"));
    form2->NStr_visible->trigger();
    EXPECT_FALSE(bookmarksKey().readBool("разделители"));
}

TEST_F(BookmarkOptionsTest, StatusBarSwitchHidesAndShowsTheMainWindowsStatusBar)
{
    // The mark starts on, so the first trigger hides the bar. The test asks isHidden because the
    // main window is not shown here, and isVisible would be false in both states.
    form2->NStatusBarVisible->trigger();
    EXPECT_FALSE(bookmarksKey().readBool("NStatusBarVisible"));
    EXPECT_TRUE(form->StatusBar1->isHidden());
    form2->NStatusBarVisible->trigger();
    EXPECT_TRUE(bookmarksKey().readBool("NStatusBarVisible"));
    EXPECT_FALSE(form->StatusBar1->isHidden());
}

TEST_F(BookmarkOptionsTest, FolderMemorySwitchStartsFromTheStoredValue)
{
    // The new value is the negated stored one, with a missing value taken as false; the mark has
    // no say. With true stored and the mark off, trigger() flips the mark on, yet false is written
    // and the mark ends off again.
    const struct
    {
        const char *label;
        std::optional<bool> stored;
        bool markBefore;
        bool written;
    } cases[] = {
        {"missing", std::nullopt, false, true},
        {"stored false, mark shown on", false, true, true},
        {"stored true, mark shown off", true, false, false},
    };
    for (const auto &c : cases) {
        store().deleteKey(RegistryKeys::ProgramsKey);
        if (c.stored)
            programsKey().writeBool("memori4_5", *c.stored);
        form2->N45memoriPath->setChecked(c.markBefore);
        form2->N45memoriPath->trigger();
        EXPECT_EQ(programsKey().readBool("memori4_5"), c.written) << c.label;
        EXPECT_EQ(form2->N45memoriPath->isChecked(), c.written) << c.label;
        // The switch takes effect in the running main window too, without a restart.
        EXPECT_EQ(form->TabFolders->RememberTabFolders, c.written) << c.label;
    }
}

TEST_F(BookmarkOptionsTest, UninstallAnsweredNoChangesNothing)
{
    fillBookmarks(store(), {{1, "/a", "a"}});
    form2->NShellDirectoryOpen->trigger();
    dialogs.yesNoAnswers = {false};
    form2->N1->trigger();
    // The recorded question is the title and the text joined by a bar.
    EXPECT_EQ(dialogs.yesNoQuestions,
              QStringList{"Uninstall|Удаление всех записей в реестре сделанных этой программой!"});
    EXPECT_EQ(bookmarkLayout(store()), "1=/a|a");
    EXPECT_EQ(verbCommand(), thisProgramsCommand());
    EXPECT_TRUE(QFileInfo::exists(FolderVerbEntry::filePath()));
}

TEST_F(BookmarkOptionsTest, UninstallAnsweredNoKeepsTheDataAndCacheFolders)
{
    fillProgramFolders();
    const std::string data = folderSnapshot(dataFolder());
    const std::string cache = folderSnapshot(cacheFolder());
    // Two empty snapshots would compare equal, so the test first makes sure that there was
    // something to keep.
    ASSERT_NE(data, "");
    ASSERT_NE(cache, "");
    dialogs.yesNoAnswers = {false};

    form2->N1->trigger();

    EXPECT_EQ(folderSnapshot(dataFolder()), data);
    EXPECT_EQ(folderSnapshot(cacheFolder()), cache);
}

// The data and cache folders go whole; a symbolic link in them, or in their place, goes as a
// link, and what it points to outside stays as it was.
TEST_F(BookmarkOptionsTest, UninstallRemovesTheDataAndCacheFoldersButNothingOutside)
{
    // Lies in the temporary home but beside the two program folders, so a removal that followed a
    // link would show up as a changed snapshot.
    const QByteArray outside = QFile::encodeName(home.createDir("outside"));
    writeFile(outside + "/inner/file", "the user's");
    writeFile(outside + "/file", "the user's");
    const std::string untouched = folderSnapshot(outside);
    const struct
    {
        const char *layout;
        std::function<void()> make;
    } cases[] = {
        {"links inside",
         [&] {
             fillProgramFolders();
             for (const QByteArray &folder : {dataFolder(), cacheFolder()}) {
                 // One link to a folder at the top and one to a file further down cover both kinds
                 // of target at both depths. A failed ASSERT here leaves just the lambda; the loop
                 // goes on with the failure recorded.
                 ASSERT_EQ(symlink(outside, folder + "/to folder"), 0);
                 ASSERT_EQ(symlink(outside + "/file", folder + "/inner/to file"), 0);
             }
         }},
        {"links in their place",
         [&] {
             for (const QByteArray &folder : {dataFolder(), cacheFolder()}) {
                 // symlink does not create parent folders. It also fails when the name is taken,
                 // so this case relies on the round before having removed both folders.
                 ASSERT_TRUE(QDir().mkpath(QFileInfo(QFile::decodeName(folder)).path()));
                 ASSERT_EQ(symlink(outside, folder), 0);
             }
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        c.make();
        dialogs.yesNoAnswers = {true};

        form2->N1->trigger();

        EXPECT_FALSE(exists(dataFolder()));
        EXPECT_FALSE(exists(cacheFolder()));
        EXPECT_EQ(folderSnapshot(outside), untouched);
        EXPECT_EQ(dialogs.messages, QStringList());
    }
}

TEST_F(BookmarkOptionsTest, UninstallRemovesEveryKeyAndTheDesktopEntryAndEndsTheProgram)
{
    fillBookmarks(store(), {{1, "/a", "a"}});
    programsKey().writeBool("memori4_5", true);
    form2->NShellDirectoryOpen->trigger();
    // Both windows are shown first; otherwise the final isVisible checks would pass without
    // anything having been closed.
    form->show();
    form2->show();
    dialogs.yesNoAnswers = {true};
    form2->N1->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::MakerKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ProgramsKey));
    EXPECT_FALSE(keyExists(RegistryKeys::BookmarksKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
    EXPECT_FALSE(QFileInfo::exists(FolderVerbEntry::filePath()));
    EXPECT_FALSE(form2->isVisible());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(BookmarkOptionsTest, UninstallOnAFreshStoreLeavesNothingBehind)
{
    // Takes away what the fixture may have stored, so the uninstall meets missing keys. It must
    // neither fail on them nor create them while looking.
    store().deleteKey(RegistryKeys::MakerKey);
    dialogs.yesNoAnswers = {true};
    form2->N1->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::MakerKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

} // namespace
