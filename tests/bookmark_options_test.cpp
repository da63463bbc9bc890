// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/ZakladkaForm.h"
#include "platform/FolderVerbEntry.h"
#include "support/BookmarkLayout.h"
#include "support/BookmarksFixture.h"
#include "support/ScopedEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The options submenu of the bookmarks window, with the user's home (and so the folder
// verb's desktop entry) in a temporary folder.
class BookmarkOptionsTest : public BookmarksFixture
{
protected:
    BookmarkOptionsTest() { form2 = std::make_unique<TForm2>(*form); }

    void openOptions() { emit form2->Nstule_str->aboutToShow(); }
    SettingsStore &programsKey()
    {
        store().openKey(RegistryKeys::ProgramsKey, true);
        return store();
    }
    bool keyExists(const QString &path) { return store().openKey(path, false); }
    // Writes the folder verb's command as some program registered it.
    void registerVerb(const QString &command)
    {
        store().openKey(RegistryKeys::ShellCommandKey, true);
        store().writeString(QString(), command);
    }
    // The command this program registers: its own executable, quoted, and the folder.
    QString thisProgramsCommand() const
    {
        return '"' + form->platform().executablePath + QStringLiteral("\" \"%1\"");
    }
    QString verbCommand()
    {
        store().openKey(RegistryKeys::ShellCommandKey, true);
        return store().readString(QString());
    }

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
    form2->NShellDirectoryOpen->setChecked(true);
    openOptions();
    EXPECT_TRUE(form2->NShellDirectoryOpen->isChecked());
}

TEST_F(BookmarkOptionsTest, UnregisteredVerbCreatesNoKeyWhenTheSubmenuOpens)
{
    openOptions();
    EXPECT_FALSE(keyExists(RegistryKeys::ShellCommandKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

TEST_F(BookmarkOptionsTest, VerbSwitchRegistersAndRemovesTheVerbAndItsDesktopEntry)
{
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
        form2->NShellDirectoryOpen->setChecked(false);
        form2->NShellDirectoryOpen->trigger();
        const QString entry = FolderVerbEntry::filePath();
        ASSERT_TRUE(QFile::remove(entry));
        home.createFile(entry.mid(home.path().size() + 1) + "/inside");
        dialogs.messages.clear();

        c.act();

        EXPECT_EQ(dialogs.messages,
                  QStringList{QStringLiteral("Не удалось удалить файл \"%1\"").arg(entry)});
        EXPECT_EQ(verbCommand(), thisProgramsCommand());
        EXPECT_EQ(bookmarkLayout(store()), "1=/a|a");
        QDir(entry).removeRecursively();
    }
}

TEST_F(BookmarkOptionsTest, VerbSwitchOverwritesAnotherProgramsVerbAndThenRemovesIt)
{
    registerVerb("\"/usr/bin/other\" \"%1\"");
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
    form2->NStatusBarVisible->trigger();
    EXPECT_FALSE(bookmarksKey().readBool("NStatusBarVisible"));
    EXPECT_TRUE(form->StatusBar1->isHidden());
    form2->NStatusBarVisible->trigger();
    EXPECT_TRUE(bookmarksKey().readBool("NStatusBarVisible"));
    EXPECT_FALSE(form->StatusBar1->isHidden());
}

TEST_F(BookmarkOptionsTest, FolderMemorySwitchStartsFromTheStoredValue)
{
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
        EXPECT_EQ(form->State.RememberTabFolders, c.written) << c.label;
    }
}

TEST_F(BookmarkOptionsTest, UninstallAnsweredNoChangesNothing)
{
    fillBookmarks(store(), {{1, "/a", "a"}});
    form2->NShellDirectoryOpen->trigger();
    dialogs.yesNoAnswers = {false};
    form2->N1->trigger();
    EXPECT_EQ(dialogs.yesNoQuestions,
              QStringList{"Uninstall|Удаление всех записей в реестре сделанной этой программой!"});
    EXPECT_EQ(bookmarkLayout(store()), "1=/a|a");
    EXPECT_EQ(verbCommand(), thisProgramsCommand());
    EXPECT_TRUE(QFileInfo::exists(FolderVerbEntry::filePath()));
}

TEST_F(BookmarkOptionsTest, UninstallRemovesEveryKeyAndTheDesktopEntryAndEndsTheProgram)
{
    fillBookmarks(store(), {{1, "/a", "a"}});
    programsKey().writeBool("memori4_5", true);
    form2->NShellDirectoryOpen->trigger();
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
    store().deleteKey(RegistryKeys::MakerKey);
    dialogs.yesNoAnswers = {true};
    form2->N1->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::MakerKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

} // namespace
