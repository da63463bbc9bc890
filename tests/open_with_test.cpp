// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FilterComboBox.h"
#include "support/Form1Fixture.h"
#include "support/QtPrinters.h"
#include "support/RecordingScript.h"
#include "support/ScriptedShell.h"
#include "ui/PopupMenu.h"

#include "browse/FileListView.h"
#include "fileactions/ProgramCaption.h"
#include "tabs/PageControl.h"
#include "ui/QtShell.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

namespace {

// The caption of a slot without a program, for both the open items and the choice items.
const QString Free = QStringLiteral("% свободна %");

// A file that can't be opened gives "<missing>", so a comparison shows the difference between no
// file and an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// An empty name gives the free slot's caption, but ".exe" gives an empty one: its last dot is its
// first character, and nothing stands before it.
TEST(ProgramCaption, IsTheNameBeforeItsLastDotOrTheWholeName)
{
    const struct
    {
        const char *name, *caption;
    } cases[] = {
        {"my.viewer.exe", "my.viewer"},
        {"viewer", "viewer"},
        {"", "% свободна %"},
        {".exe", ""},
        {"ed.", "ed"},
        {"редактор.sh", "редактор"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProgramCaption(QString::fromUtf8(c.name)), QString::fromUtf8(c.caption))
            << c.name;
}

// A window on the folder "docs" with a.txt and b.txt (filter "txt"), and program files in
// "tools".
class OpenWithTest : public Form1Fixture
{
protected:
    // The files have to be there before start(), as the window lists the folder when it is set up
    // on it.
    void SetUp() override
    {
        docs = temp.createDir(QStringLiteral("docs"));
        tools = temp.createDir(QStringLiteral("tools"));
        temp.createFile(QStringLiteral("docs/a.txt"));
        temp.createFile(QStringLiteral("docs/b.txt"));
    }
    // Starts the window and leaves it with exactly two rows, a.txt as row 0 and b.txt as row 1;
    // the tests below count on that order.
    TForm1 &startOnDocs()
    {
        TForm1 &form = start(docs);
        form.Browse->ComboBox1->setCurrentIndex(4); // "txt"
        form.Browse->RefreshFileList();
        // An EXPECT, since an ASSERT can't be used in a function that returns a value. A wrong
        // count is reported and the test goes on.
        EXPECT_EQ(form.Browse->ListView1->count(), 2);
        return form;
    }
    // Makes a real file and returns its path. Tests that want a program which is gone build the
    // path from `tools` by hand instead.
    QString tool(const QString &name) { return temp.createFile(QStringLiteral("tools/") + name); }
    // Opens the list's menu as the user does; the opening event runs before it shows.
    void openMenu(TForm1 &form) { emit form.Programs->PopupMenu1->aboutToShow(); }
    // The captions of the items that open a file, slots 1 to 3 in order.
    QStringList openCaptions(const TForm1 &form) const
    {
        return {form.Programs->NPopup1->text(), form.Programs->NPopup2->text(),
                form.Programs->NPopup3->text()};
    }
    // The captions of the items that choose a slot's program. They can differ from the open items'
    // captions until the menu is opened again.
    QStringList choiceCaptions(const TForm1 &form) const
    {
        return {form.Programs->NSet1->text(), form.Programs->NSet2->text(),
                form.Programs->NSet3->text()};
    }
    // Asks the actions and not the screen, so the menu needn't be shown for it.
    std::vector<bool> openVisible(const TForm1 &form) const
    {
        return {form.Programs->NPopup1->isVisible(), form.Programs->NPopup2->isVisible(),
                form.Programs->NPopup3->isVisible()};
    }
    // A store of its own on the window's file, with the programs key current.
    std::unique_ptr<::SettingsStore> programsKey()
    {
        // A fresh store for each call, so that the tests read what has reached the file and not
        // what the window's own store remembers.
        auto store = std::make_unique<::SettingsStore>(storePath());
        store->setRootKey(RegistryKeys::RootKey);
        // With true the key is made when it is missing. A test that wants to see the key gone has
        // to open it with false, or it would create what it looks for.
        store->openKey(RegistryKeys::ProgramsKey, true);
        return store;
    }

    QString docs, tools;
};

// The caption comes from the stored name alone, while the open item's visibility also needs a
// regular file behind it. So "missing.exe" is titled "missing" and stays hidden.
TEST_F(OpenWithTest, MenuShowsEachSlotsProgramAndOpenItemsOnlyForExistingFiles)
{
    // A folder that looks like a program by its name: existing isn't enough for a slot to be
    // shown.
    temp.createDir(QStringLiteral("tools/folder.app"));
    const struct
    {
        const char *what;
        const char *valueName; // nullptr: no slot set
        QString program;
        // Counted from 1, as in the values' names; the expected lists below are indexed with slot
        // - 1.
        int slot;
        QString caption;
        bool shown;
    } cases[] = {
        {"no slot", nullptr, QString(), 1, Free, false},
        {"dotted name", "Npopup1", tool(QStringLiteral("my.viewer.exe")), 1,
         QStringLiteral("my.viewer"), true},
        {"name without dot", "Npopup3", tool(QStringLiteral("viewer")), 3, QStringLiteral("viewer"),
         true},
        {"name of one leading dot", "Npopup1", tool(QStringLiteral(".exe")), 1, QString(), true},
        {"typed name of no file", "Npopup2", tools + QStringLiteral("/missing.exe"), 2,
         QStringLiteral("missing"), false},
        {"a folder", "Npopup1", tools + QStringLiteral("/folder.app"), 1, QStringLiteral("folder"),
         false},
        {"name in capitals", "NPOPUP2", tool(QStringLiteral("ed.exe")), 2, QStringLiteral("ed"),
         true},
    };
    // One window serves all the cases, so each opening of the menu must also take back what the
    // case before it had shown.
    TForm1 &form = startOnDocs();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block ends the store's life before the menu is opened.
            auto store = programsKey();
            // Drops the slot of the case before. Otherwise "name without dot", which sets slot 3,
            // would still find my.viewer.exe in slot 1.
            store->deleteKey(RegistryKeys::ProgramsKey);
            if (c.valueName) {
                // The key was just deleted, so it has to be made again before a value can go into
                // it. In the "no slot" case it stays away, and the menu has to cope with that.
                store->openKey(RegistryKeys::ProgramsKey, true);
                store->writeString(QString::fromLatin1(c.valueName), c.program);
            }
        }
        openMenu(form);

        // Starts from three free, hidden slots and changes the one under test. For slot 3 with
        // "viewer" this gives Free, Free, "viewer", so a value that lands in a wrong slot is
        // noticed.
        QStringList captions{Free, Free, Free};
        std::vector<bool> visible{false, false, false};
        captions[c.slot - 1] = c.caption;
        visible[c.slot - 1] = c.shown;
        EXPECT_EQ(openCaptions(form), captions);
        EXPECT_EQ(choiceCaptions(form), captions);
        EXPECT_EQ(openVisible(form), visible);
        // The submenu, the choice items, the clearing and the help stay visible in every case;
        // without them an empty slot could not be filled.
        for (const QAction *always :
             {form.Programs->N1->menuAction(), form.Programs->NSet1, form.Programs->NSet2,
              form.Programs->NSet3, form.Programs->Clear1, form.Programs->NHelp, form.Programs->N5})
            EXPECT_TRUE(always->isVisible()) << always->text().toStdString();
    }
}

// Choosing a program stores it under the slot's value and retitles only the open items: the
// choice items and the open items' visibility wait for the next opening of the menu.
TEST_F(OpenWithTest, ChoosingAProgramStoresItAndRetitlesTheOpenItems)
{
    TForm1 &form = startOnDocs();
    // This first opening, with no program stored, sets the state the checks after the loop compare
    // with: choice items free, open items hidden.
    openMenu(form);
    QAction *choices[] = {form.Programs->NSet1, form.Programs->NSet2, form.Programs->NSet3};
    QStringList chosen;
    for (int k = 1; k <= 3; ++k) {
        chosen << tool(QStringLiteral("prog%1.sh").arg(k));
        // The answer must be in place before the trigger, because the dialog is asked for while
        // the action runs.
        dialogs.openFileAnswers = {chosen.last()};
        choices[k - 1]->trigger();
        // Read through another store, so the choice must be in the file as soon as the action
        // returns.
        EXPECT_EQ(programsKey()->readString(QStringLiteral("Npopup%1").arg(k)), chosen.last());
    }
    // Exactly three values: choosing a program leaves nothing else behind in the key.
    EXPECT_EQ(programsKey()->valueNames(), (QStringList{"Npopup1", "Npopup2", "Npopup3"}));
    EXPECT_EQ(openCaptions(form), (QStringList{"prog1", "prog2", "prog3"}));
    EXPECT_EQ(choiceCaptions(form), (QStringList{Free, Free, Free}));
    EXPECT_EQ(openVisible(form), (std::vector<bool>{false, false, false}));
    // The dialog starts in /usr/bin and then offers the last chosen file again.
    EXPECT_EQ(dialogs.openFiles,
              (QStringList{"Выберите программу|/usr/bin", "Выберите программу|" + chosen[0],
                           "Выберите программу|" + chosen[1]}));

    // Only this opening brings the choice items and the visibility up to date with the stored
    // programs.
    openMenu(form);
    EXPECT_EQ(choiceCaptions(form), (QStringList{"prog1", "prog2", "prog3"}));
    EXPECT_EQ(openVisible(form), (std::vector<bool>{true, true, true}));

    // A cancel keeps the slots; the open items' captions are still read again.
    programsKey()->writeString(QStringLiteral("NPopup1"), tools + QStringLiteral("/other.sh"));
    // No new answer was given for this dialog, which makes it a cancel.
    form.Programs->NSet2->trigger();
    // Spelled "NPopup" here while the window wrote "Npopup": value names match without regard to
    // case, so both mean one value.
    EXPECT_EQ(programsKey()->readString(QStringLiteral("NPopup2")), chosen[1]);
    // Slot 1 is retitled although other.sh was never made, since a caption doesn't look for the
    // file. Its item also stays visible below, until the next opening would check it.
    EXPECT_EQ(openCaptions(form), (QStringList{"other", "prog2", "prog3"}));
    EXPECT_EQ(choiceCaptions(form), (QStringList{"prog1", "prog2", "prog3"}));
    EXPECT_EQ(openVisible(form), (std::vector<bool>{true, true, true}));
}

// "Очистить" drops the whole programs key, also the options kept there, without a word;
// the running window keeps what it shows until the next start.
TEST_F(OpenWithTest, ClearRemovesTheProgramsKeyButNotTheWindowsState)
{
    // Written before the window starts, because the options are read at the start. Each differs
    // from its default, so that keeping it and losing it can be told apart.
    prepareStore(RegistryKeys::ProgramsKey, [&](::SettingsStore &store) {
        store.writeString(QStringLiteral("Npopup1"), tool(QStringLiteral("ed.exe")));
        store.writeString(QStringLiteral("DirCopyPaste"), tools);
        store.writeBool(QStringLiteral("memori4_5"), true);
        store.writeInteger(QStringLiteral("style"), 2);
        store.writeInteger(QStringLiteral("style_page"), 1);
        store.writeInteger(QStringLiteral("Form1Left"), 20);
        store.writeInteger(QStringLiteral("Form1Top"), 30);
        store.writeInteger(QStringLiteral("Form1Width"), 700);
        store.writeInteger(QStringLiteral("Form1Height"), 400);
        store.writeInteger(QStringLiteral("Panel2Width"), 250);
        store.writeString(QStringLiteral("ComboBox1Text"), QStringLiteral("pdf"));
    });
    TForm1 &form = startOnDocs();
    // These assertions show that the options were taken. Without them, "unchanged after clearing"
    // would also hold for options that never arrived.
    ASSERT_EQ(form.geometry(), QRect(20, 30, 700, 400));
    ASSERT_EQ(form.Files->CopyTargetFolder.text(), tools);
    ASSERT_TRUE(form.TabFolders->RememberTabFolders);
    ASSERT_EQ(form.Browse->ListView1->viewStyle(), FileListView::ViewStyle::List);
    ASSERT_EQ(form.Tabs->PageControl1->tabSide(), 1);
    openMenu(form);

    form.Programs->Clear1->trigger();

    {
        ::SettingsStore store(storePath());
        store.setRootKey(RegistryKeys::RootKey);
        // Opened with false, so the check itself can't bring the key back.
        EXPECT_FALSE(store.openKey(RegistryKeys::ProgramsKey, false));
    }
    EXPECT_EQ(form.Files->CopyTargetFolder.text(), tools);
    EXPECT_TRUE(form.TabFolders->RememberTabFolders);
    EXPECT_EQ(form.Browse->ListView1->viewStyle(), FileListView::ViewStyle::List);
    EXPECT_EQ(form.Tabs->PageControl1->tabSide(), 1);
    // Clearing neither reports anything nor asks for consent.
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(dialogs.confirmations, QStringList());

    openMenu(form); // the key comes back, empty
    EXPECT_EQ(choiceCaptions(form), (QStringList{Free, Free, Free}));
    EXPECT_EQ(openVisible(form), (std::vector<bool>{false, false, false}));
    // Opening the menu makes the key again but writes nothing into it, neither slots nor the
    // options the window still holds.
    EXPECT_EQ(programsKey()->valueNames(), QStringList());

    // The next start finds none of the options and takes the defaults.
    TForm1 &next = startOnDocs();
    EXPECT_EQ(next.Files->CopyTargetFolder.text(), QString());
    EXPECT_FALSE(next.TabFolders->RememberTabFolders);
    EXPECT_EQ(next.Browse->ListView1->viewStyle(), FileListView::ViewStyle::Report);
    EXPECT_EQ(next.Tabs->PageControl1->tabSide(), 0);
    // The default size, where the first window had the stored 700 by 400.
    EXPECT_EQ(next.size(), QSize(869, 525));
}

TEST_F(OpenWithTest, HelpExplainsTheSlots)
{
    TForm1 &form = startOnDocs();
    form.Programs->NHelp->trigger();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Укажите программу в которой откроется файл.")});
}

// The open item starts the slot's program with the selected file, or with one empty
// argument when nothing is selected; a slot whose program has gone starts nothing.
TEST_F(OpenWithTest, OpenItemStartsTheSlotsProgramWithTheSelectedFile)
{
    const QString program = tool(QStringLiteral("ed.exe"));
    prepareStore(RegistryKeys::ProgramsKey, [&](::SettingsStore &store) {
        store.writeString(QStringLiteral("Npopup2"), program);
        // This file is never made; the slot is filled but has nothing to start.
        store.writeString(QStringLiteral("Npopup3"), tools + QStringLiteral("/gone.exe"));
    });
    TForm1 &form = startOnDocs();
    // Row 1 is b.txt, the file the first start must get. The row is set by code, so the list's
    // click handler is then called by hand, as a user's click would lead to it.
    form.Browse->ListView1->setItemIndex(1);
    form.Browse->ListView1Click(form.Browse->ListView1);
    openMenu(form);
    form.Programs->NPopup2->trigger();
    form.Programs->NPopup3->trigger();
    // -1 stands for no selection; the row in the list itself isn't touched.
    form.Browse->SelectedIndex = -1;
    form.Programs->NPopup2->trigger();
    // Each start is recorded as the program, "|" and its argument. Three triggers leave two
    // records: slot 3 adds none, and the last one ends in "|" with nothing behind it.
    EXPECT_EQ(shell->programStarts,
              (QStringList{program + '|' + docs + QStringLiteral("/b.txt"), program + '|'}));
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(OpenWithTest, DoubleClickOpensTheRowsFileWithItsAssociatedProgram)
{
    TForm1 &form = startOnDocs();
    form.show();
    // The rows have usable positions only once the window is laid out, and the clicks below need
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    FileListView &list = *form.Browse->ListView1;
    const QPoint row1 = list.visualRect(list.model()->index(1, 0)).center();
    // Two pixels above the lower edge of the view, under the last row. The assertion below makes
    // sure that no row reaches there.
    const QPoint empty(row1.x(), list.viewport()->height() - 2);
    ASSERT_FALSE(list.indexAt(empty).isValid());
    // The row comes first and the empty place second, so the second double click happens while
    // b.txt is still the selected file.
    for (const QPoint &at : {row1, empty}) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    }
    // One path for two double clicks: the one on the empty place must not open the file selected
    // before.
    EXPECT_EQ(shell->openedPaths, QStringList{docs + QStringLiteral("/b.txt")});
    // The click on the empty place has also dropped the selection.
    EXPECT_EQ(form.Browse->SelectedIndex, -1);
}

// The one test with a real program start: both paths carry quotes, blanks, "$()", ";" and
// Cyrillic letters, and the file's name starts with "-"; the program sees each unchanged.
TEST_F(OpenWithTest, RealProgramReceivesTheSelectedPathAsItsOneArgument)
{
    // Used as a folder name around both the program and the file. If a shell took part in the
    // start, the quotes and the ";" would split it and "$(touch pwned)" would run.
    const QString hostile = QStringLiteral("папка \"q\" 'a' $(touch pwned); b");
    const QString folder = temp.createDir(hostile);
    const QString program = temp.createDir(hostile + QStringLiteral("/tools")) +
                            QStringLiteral("/-viewer; $(x) \"ы\".sh");
    // Returns the path of the file the script writes to, or an empty one if the script couldn't be
    // made.
    const QString output = writeRecordingScript(program);
    ASSERT_FALSE(output.isEmpty());
    const QString file =
        temp.createFile(hostile + QStringLiteral("/-rf файл 'x' \"y\" $(touch pwned); z.htm"));
    prepareStore(RegistryKeys::ProgramsKey, [&](::SettingsStore &store) {
        store.writeString(QStringLiteral("Npopup1"), program);
    });
    // The real shell takes the place of the recording one, so a process is truly started.
    TForm1 &form = start(folder, std::make_unique<QtShell>(dialogs));
    // Only the file counts as a row; the "tools" folder beside it isn't listed here.
    ASSERT_EQ(form.Browse->ListView1->count(), 1);
    form.Browse->ListView1->setItemIndex(0);
    form.Browse->ListView1Click(form.Browse->ListView1);
    openMenu(form);
    ASSERT_TRUE(form.Programs->NPopup1->isVisible());

    for (const QString &argument : {file, QString()}) {
        SCOPED_TRACE(argument.toStdString());
        // Index 0 is the only row. The second round has no selection, so the program must get one
        // empty argument.
        form.Browse->SelectedIndex = argument.isEmpty() ? -1 : 0;
        // Removed before the start, so that the wait below can't be satisfied by the round before.
        QFile::remove(output);
        form.Programs->NPopup1->trigger();
        // The program runs on its own and the trigger doesn't wait for it. Events are handled
        // meanwhile, for up to ten seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(output); }, 10000));
        // The script writes the number of its arguments and then each on a line: "1" and the path,
        // or "1" and an empty line for the round without a selection.
        EXPECT_EQ(QString::fromUtf8(contents(output)), "1\n" + argument + '\n');
    }
    // A shell that ran "$(touch pwned)" would leave this file in its working folder, so both
    // likely folders are looked at.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/pwned")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    EXPECT_EQ(dialogs.messages, QStringList());
}
