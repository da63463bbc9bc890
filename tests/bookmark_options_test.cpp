#include "bookmarks/ZakladkaForm.h"
#include "platform/FolderVerbEntry.h"
#include "support/BookmarkLayout.h"
#include "support/MainWindowHarness.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

const QString ThisProgramsCommand =
    QStringLiteral("\"%1\" \"%2\"").arg(MainWindowHarness::ExecutablePath, "%1");

// The options submenu of the bookmarks window, with the user's home (and so the folder
// verb's desktop entry) in a temporary folder.
class BookmarkOptionsTest : public ::testing::Test
{
protected:
    BookmarkOptionsTest() : savedHome(qgetenv("HOME"))
    {
        qputenv("HOME", home.path().toUtf8());
        form = std::make_unique<TForm2>(*main.window);
    }
    ~BookmarkOptionsTest() override { qputenv("HOME", savedHome); }

    void openOptions() { emit form->Nstule_str->aboutToShow(); }
    SettingsStore &programsKey()
    {
        main.store().openKey(RegistryKeys::ProgramsKey, true);
        return main.store();
    }
    bool keyExists(const QString &path) { return main.store().openKey(path, false); }
    // Writes the folder verb's command as some program registered it.
    void registerVerb(const QString &command)
    {
        main.store().openKey(RegistryKeys::ShellCommandKey, true);
        main.store().writeString(QString(), command);
    }
    QString verbCommand()
    {
        main.store().openKey(RegistryKeys::ShellCommandKey, true);
        return main.store().readString(QString());
    }

    TempDir home;
    QByteArray savedHome;
    MainWindowHarness main;
    std::unique_ptr<TForm2> form;
};

TEST_F(BookmarkOptionsTest, MarksFollowTheStoredSwitchesWhenTheSubmenuOpens)
{
    openOptions(); // nothing stored: the marks of the design stay
    EXPECT_FALSE(form->NStr_visible->isChecked());
    EXPECT_FALSE(form->N45memoriPath->isChecked());
    EXPECT_TRUE(form->NStatusBarVisible->isChecked());
    EXPECT_FALSE(form->NShellDirectoryOpen->isChecked());

    programsKey().writeBool("memori4_5", true);
    main.bookmarksKey().writeBool("разделители", true);
    main.bookmarksKey().writeBool("NStatusBarVisible", false);
    registerVerb(ThisProgramsCommand);
    openOptions();
    EXPECT_TRUE(form->NStr_visible->isChecked());
    EXPECT_TRUE(form->N45memoriPath->isChecked());
    EXPECT_FALSE(form->NStatusBarVisible->isChecked());
    EXPECT_TRUE(form->NShellDirectoryOpen->isChecked());
}

TEST_F(BookmarkOptionsTest, VerbOfAnotherExecutableLeavesTheMarkOff)
{
    const QString others[] = {
        QStringLiteral("\"/usr/bin/listar\" \"%1\""),
        QStringLiteral("\"/OPT/listar/bin/listar\" \"%1\""), // other letter case
        QStringLiteral("\"/opt/listar/bin/listar\" %1"),
    };
    for (const QString &command : others) {
        registerVerb(command);
        openOptions();
        EXPECT_FALSE(form->NShellDirectoryOpen->isChecked()) << command.toStdString();
    }
}

TEST_F(BookmarkOptionsTest, OpeningTheSubmenuNeverTurnsTheVerbMarkOff)
{
    form->NShellDirectoryOpen->setChecked(true);
    openOptions();
    EXPECT_TRUE(form->NShellDirectoryOpen->isChecked());
}

TEST_F(BookmarkOptionsTest, UnregisteredVerbCreatesNoKeyWhenTheSubmenuOpens)
{
    openOptions();
    EXPECT_FALSE(keyExists(RegistryKeys::ShellCommandKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

TEST_F(BookmarkOptionsTest, VerbSwitchRegistersAndRemovesTheVerbAndItsDesktopEntry)
{
    form->NShellDirectoryOpen->trigger();
    EXPECT_EQ(verbCommand(), ThisProgramsCommand);
    EXPECT_TRUE(QFileInfo::exists(FolderVerbEntry::filePath()));

    form->NShellDirectoryOpen->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::ShellCommandKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
    EXPECT_FALSE(QFileInfo::exists(FolderVerbEntry::filePath()));
}

TEST_F(BookmarkOptionsTest, VerbSwitchOverwritesAnotherProgramsVerbAndThenRemovesIt)
{
    registerVerb("\"/usr/bin/other\" \"%1\"");
    openOptions();
    form->NShellDirectoryOpen->trigger();
    EXPECT_EQ(verbCommand(), ThisProgramsCommand);
    form->NShellDirectoryOpen->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

TEST_F(BookmarkOptionsTest, SeparatorSwitchWritesTheFlag)
{
    form->NStr_visible->trigger();
    EXPECT_TRUE(main.bookmarksKey().readBool("разделители"));
    form->NStr_visible->trigger();
    EXPECT_FALSE(main.bookmarksKey().readBool("разделители"));
}

TEST_F(BookmarkOptionsTest, StatusBarSwitchHidesAndShowsTheMainWindowsStatusBar)
{
    form->NStatusBarVisible->trigger();
    EXPECT_FALSE(main.bookmarksKey().readBool("NStatusBarVisible"));
    EXPECT_TRUE(main.window->StatusBar1->isHidden());
    form->NStatusBarVisible->trigger();
    EXPECT_TRUE(main.bookmarksKey().readBool("NStatusBarVisible"));
    EXPECT_FALSE(main.window->StatusBar1->isHidden());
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
        main.store().deleteKey(RegistryKeys::ProgramsKey);
        if (c.stored)
            programsKey().writeBool("memori4_5", *c.stored);
        form->N45memoriPath->setChecked(c.markBefore);
        form->N45memoriPath->trigger();
        EXPECT_EQ(programsKey().readBool("memori4_5"), c.written) << c.label;
        EXPECT_EQ(form->N45memoriPath->isChecked(), c.written) << c.label;
        EXPECT_EQ(main.window->State.RememberTabFolders, c.written) << c.label;
    }
}

TEST_F(BookmarkOptionsTest, UninstallAnsweredNoChangesNothing)
{
    fillBookmarks(main.store(), {{1, "/a", "a"}});
    form->NShellDirectoryOpen->trigger();
    main.dialogs.yesNoAnswers = {false};
    form->N1->trigger();
    EXPECT_EQ(main.dialogs.yesNoQuestions,
              QStringList{"Uninstall|Удаление всех записей в реестре сделанной этой программой!"});
    EXPECT_EQ(bookmarkLayout(main.store()), "1=/a|a");
    EXPECT_EQ(verbCommand(), ThisProgramsCommand);
    EXPECT_TRUE(QFileInfo::exists(FolderVerbEntry::filePath()));
}

TEST_F(BookmarkOptionsTest, UninstallRemovesEveryKeyAndTheDesktopEntryAndEndsTheProgram)
{
    fillBookmarks(main.store(), {{1, "/a", "a"}});
    programsKey().writeBool("memori4_5", true);
    form->NShellDirectoryOpen->trigger();
    main.window->show();
    form->show();
    main.dialogs.yesNoAnswers = {true};
    form->N1->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::MakerKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ProgramsKey));
    EXPECT_FALSE(keyExists(RegistryKeys::BookmarksKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
    EXPECT_FALSE(QFileInfo::exists(FolderVerbEntry::filePath()));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(main.window->isVisible());
}

TEST_F(BookmarkOptionsTest, UninstallOnAFreshStoreLeavesNothingBehind)
{
    main.store().deleteKey(RegistryKeys::MakerKey);
    main.dialogs.yesNoAnswers = {true};
    form->N1->trigger();
    EXPECT_FALSE(keyExists(RegistryKeys::MakerKey));
    EXPECT_FALSE(keyExists(RegistryKeys::ShellVerbKey));
}

} // namespace
