// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileActionsFixture.h"
#include "support/QtPrinters.h"
#include "support/ScriptedShell.h"

#include "browse/FileListView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <vector>

namespace {

// A file that cannot be opened gives the text "<missing>", so a failed comparison tells it apart
// from a file that exists but is empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Names come sorted, with hidden files and without subfolders. A folder that does not exist gives
// an empty list, so a trash that has not been made yet compares equal to an empty one.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

using Button = QToolButton *FileActions::*;

// Joins a label for the failure trace with a pointer to a member of FileActions. The case tables
// can therefore name a button before any form exists; press() looks it up on the form of the
// current pass.
struct Action
{
    const char *what;
    Button button;
};

const Action Copy{"copy", &FileActions::ButCopy};
// The button that moves a file is ButPaste.
const Action Move{"move", &FileActions::ButPaste};
const Action Delete{"delete", &FileActions::ButDel};
const Action Rename{"rename", &FileActions::SpButRename};

// The start of an entry in dialogs.folderChoices: the chooser's title, a bar, then the folder it
// opens on. With no folder preselected the entry ends at the bar.
const QString ChooseCopy = QStringLiteral("Копировать в папку|");
const QString ChooseMove = QStringLiteral("Переместить в папку|");

} // namespace

// Drives the copy, move, delete and rename buttons over a list of seven files, a.htm to g.htm. A
// test starts the form on that folder, picks a row, queues the answers in dialogs and presses a
// button. The questions are answered during the press, so answers must be queued before it.
// Afterwards the test compares three things: what the dialogs and the shell recorded, the files on
// disk, and the rows and numbers the window shows.
class FileActionsTest : public FileActionsFixture
{
protected:
    // The member pointer is applied to the raw pointer from get(), as smart pointers offer no ->*
    // of their own. The outer parentheses are needed because ->* binds more weakly than the call
    // to click().
    void press(TForm1 &form, const Action &action) { (form.Files.get()->*action.button)->click(); }
    // Gives what the list shows, in row order. It can differ from filesIn(), for example when a
    // file has gone from disk and its row is still there.
    QStringList captions(const TForm1 &form) const
    {
        QStringList result;
        for (int row = 0; row < form.Browse->ListView1->count(); ++row)
            result << form.Browse->ListView1->caption(row);
        return result;
    }
    // Nothing was asked, shown or done.
    void expectUntouched(const QStringList &listFiles)
    {
        // The records pile up until dialogs is replaced, so a caller that loops has to start each
        // pass with a fresh ScriptedDialogs.
        EXPECT_EQ(dialogs.folderChoices, QStringList());
        EXPECT_EQ(dialogs.confirmations, QStringList());
        EXPECT_EQ(dialogs.inputs, QStringList());
        EXPECT_EQ(dialogs.messages, QStringList());
        EXPECT_EQ(shell->fileOperations, QStringList());
        EXPECT_EQ(filesIn(list), listFiles);
        EXPECT_EQ(filesIn(dest), QStringList());
    }
};

TEST_F(FileActionsTest, WithoutAnExistingSelectedFileNothingIsAskedOrDone)
{
    const QStringList all = filesIn(list);
    const struct
    {
        const char *what;
        // Written straight into SelectedIndex instead of picking a row, which makes numbers
        // possible that no row has: the last of the seven rows is 6, so 7 lies past the end.
        int selected;
        bool removeB;
        std::vector<Action> actions;
    } cases[] = {
        {"nothing selected", -1, false, {Copy, Move, Delete, Rename}},
        {"row past the end", 7, false, {Copy, Move, Delete, Rename}},
        // The rename of a row whose file has gone still asks for the name.
        {"file removed by another program", 1, true, {Copy, Move, Delete}},
    };
    for (const auto &c : cases) {
        for (const Action &action : c.actions) {
            SCOPED_TRACE(std::string(c.what) + ", " + action.what);
            TForm1 &form = startOnList();
            form.Browse->SelectedIndex = c.selected;
            // The file goes after the form has filled its list, so row 1 still names b.htm when
            // the button is pressed.
            if (c.removeB) {
                ASSERT_TRUE(QFile::remove(list + QStringLiteral("/b.htm")));
            }
            // An answer waits for each kind of question. An action that wrongly went ahead would
            // therefore run to its end and show up in the records and on disk, instead of stopping
            // as if cancelled.
            dialogs.folderAnswers = {dest};
            dialogs.confirmAnswers = {true};
            dialogs.inputAnswers = {QStringLiteral("new.htm")};

            press(form, action);

            QStringList expectedFiles = all;
            if (c.removeB)
                expectedFiles.removeAll(QStringLiteral("b.htm"));
            expectUntouched(expectedFiles);
            EXPECT_EQ(form.Browse->SelectedIndex, c.selected);
            EXPECT_EQ(form.Browse->ListView1->count(), 7);
            // Puts b.htm back and drops the unused answers, so the next pass starts from seven
            // files and empty records.
            temp.createFile(QStringLiteral("list/b.htm"), "b.htm");
            dialogs = ScriptedDialogs();
        }
    }
}

TEST_F(FileActionsTest, CopyAndMoveIntoTheChosenFolderRememberIt)
{
    TForm1 &form = startOnList();
    pick(form, 1);
    // Rows highlighted in the list do not count: the action takes the picked file only.
    for (int row : {0, 3})
        form.Browse->ListView1->selectionModel()->select(
            form.Browse->ListView1->model()->index(row, 0), QItemSelectionModel::Select);
    // One answer for each of the two choosers, copy first and then move.
    dialogs.folderAnswers = {dest, dest};

    press(form, Copy);
    EXPECT_EQ(filesIn(dest), QStringList{QStringLiteral("b.htm")});
    EXPECT_EQ(contents(dest + QStringLiteral("/b.htm")), "b.htm");
    EXPECT_EQ(contents(list + QStringLiteral("/b.htm")), "b.htm");
    // The chosen folder has to arrive in two places, the field the next chooser starts from and
    // the stored setting.
    EXPECT_EQ(form.Files->CopyTargetFolder.text(), dest);
    EXPECT_EQ(storedString(RegistryKeys::ProgramsKey, QStringLiteral("DirCopyPaste")), dest);
    EXPECT_EQ(form.Browse->ListView1->count(), 7); // a copy leaves the list alone

    form.Browse->ListView1->clearSelection();
    pick(form, 2);
    press(form, Move);
    EXPECT_EQ(contents(dest + QStringLiteral("/c.htm")), "c.htm");
    EXPECT_FALSE(QFile::exists(list + QStringLiteral("/c.htm")));
    EXPECT_EQ(captions(form), (QStringList{"a.htm", "b.htm", "d.htm", "e.htm", "f.htm", "g.htm"}));
    // The number stays at 2 although c.htm has left that row, so it now stands for d.htm.
    EXPECT_EQ(form.Browse->SelectedIndex, 2);

    // The second chooser opens on the folder the first one gave.
    EXPECT_EQ(dialogs.folderChoices, (QStringList{ChooseCopy, ChooseMove + dest}));
    // An entry holds the operation, the full source path and the target folder, without a file
    // name in the target.
    EXPECT_EQ(shell->fileOperations,
              (QStringList{"Copy|" + list + "/b.htm|" + dest, "Move|" + list + "/c.htm|" + dest}));
    EXPECT_EQ(dialogs.confirmations, QStringList());
    EXPECT_EQ(dialogs.messages, QStringList());
}

// A remembered folder that has gone is forgotten when the chooser opens, also when the
// user then cancels; the stored setting keeps its text until a folder is confirmed.
TEST_F(FileActionsTest, CancelledChooserChangesNothingButForgetsAGoneFolder)
{
    const QString gone = temp.filePath(QStringLiteral("gone"));
    const struct
    {
        const char *what;
        QString remembered;
        // What the chooser opens on, and what CopyTargetFolder holds after the cancel. For the
        // folder that has gone both are empty, while the stored text must still be the old path.
        QString preselected, afterwards;
    } cases[] = {
        {"existing folder", dest, dest, dest},
        {"folder gone", gone, QString(), QString()},
    };
    for (const auto &c : cases) {
        for (const Action &action : {Copy, Move}) {
            SCOPED_TRACE(std::string(c.what) + ", " + action.what);
            // The setting is written before the form starts, because the form takes
            // CopyTargetFolder from the store at its start.
            prepareStore(RegistryKeys::ProgramsKey, [&](::SettingsStore &store) {
                store.writeString(QStringLiteral("DirCopyPaste"), c.remembered);
            });
            TForm1 &form = startOnList();
            ASSERT_EQ(form.Files->CopyTargetFolder.text(), c.remembered);
            pick(form, 1);
            // This loop keeps one dialogs object, so the entry of the pass before has to go. No
            // folder answer is queued, which makes the chooser end as cancelled.
            dialogs.folderChoices.clear();

            press(form, action);

            const QString title = action.button == Copy.button ? ChooseCopy : ChooseMove;
            EXPECT_EQ(dialogs.folderChoices, QStringList{title + c.preselected});
            EXPECT_EQ(form.Files->CopyTargetFolder.text(), c.afterwards);
            EXPECT_EQ(storedString(RegistryKeys::ProgramsKey, QStringLiteral("DirCopyPaste")),
                      c.remembered);
            EXPECT_EQ(shell->fileOperations, QStringList());
            EXPECT_EQ(form.Browse->ListView1->count(), 7);
            EXPECT_EQ(filesIn(dest), QStringList());
        }
    }
}

// The chosen folder is stored before the replace question, so also a No keeps it.
TEST_F(FileActionsTest, ReplaceQuestionStopsAtNoAndReplacesAtYes)
{
    const QString question =
        QStringLiteral("Файл с таким именем уже существует, перезаписать?  \"b.htm\"");
    const struct
    {
        Action action;
        bool yes;
        // What dest/b.htm holds afterwards. The two files differ in content, "old" in the target
        // and "b.htm" in the source, so the text tells which one is there.
        QByteArray destination;
        bool sourceStays;
    } cases[] = {
        {Copy, false, "old", true},
        {Copy, true, "b.htm", true},
        {Move, false, "old", true},
        {Move, true, "b.htm", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action.what) + (c.yes ? ", Yes" : ", No"));
        // Seeds a folder other than dest. Finding dest in the store afterwards then proves that
        // this press wrote it, also when the answer was No.
        prepareStore(RegistryKeys::ProgramsKey, [](::SettingsStore &store) {
            store.writeString(QStringLiteral("DirCopyPaste"), QStringLiteral("/old/choice"));
        });
        temp.createFile(QStringLiteral("dest/b.htm"), "old");
        temp.createFile(QStringLiteral("list/b.htm"), "b.htm");
        TForm1 &form = startOnList();
        pick(form, 1);
        // Replaced after the start and the pick, so the records checked below come from the button
        // alone.
        dialogs = ScriptedDialogs();
        dialogs.folderAnswers = {dest};
        dialogs.confirmAnswers = {c.yes};

        press(form, c.action);

        EXPECT_EQ(dialogs.confirmations, QStringList{question});
        EXPECT_EQ(storedString(RegistryKeys::ProgramsKey, QStringLiteral("DirCopyPaste")), dest);
        EXPECT_EQ(form.Files->CopyTargetFolder.text(), dest);
        EXPECT_EQ(contents(dest + QStringLiteral("/b.htm")), c.destination);
        EXPECT_EQ(QFile::exists(list + QStringLiteral("/b.htm")), c.sourceStays);
        // Counts the operations of this pass alone: Copy with Yes makes one, and the Move with No
        // that follows must still see none.
        EXPECT_EQ(shell->fileOperations.size(), c.yes ? 1 : 0);
        EXPECT_EQ(dialogs.messages, QStringList());
    }
}

// The file's own folder holds the file itself: the question comes, and at Yes the shell
// refuses to put the file onto itself and says so.
TEST_F(FileActionsTest, CopyOrMoveOntoItsOwnFolderIsRefusedByTheShell)
{
    const struct
    {
        Action action;
        const char *message;
    } cases[] = {
        {Copy, "Не удалось скопировать \"%1/b.htm\" в \"%1\": исходный и конечный файл "
               "совпадают, ничего не изменено"},
        {Move, "Не удалось переместить \"%1/b.htm\" в \"%1\": исходный и конечный файл "
               "совпадают, ничего не изменено"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action.what);
        TForm1 &form = startOnList();
        pick(form, 1);
        dialogs = ScriptedDialogs();
        // The chooser gives back the folder the file is already in, so the file finds its own name
        // there and the replace question comes up.
        dialogs.folderAnswers = {list};
        dialogs.confirmAnswers = {true};

        press(form, c.action);

        EXPECT_EQ(dialogs.confirmations,
                  QStringList{QStringLiteral(
                      "Файл с таким именем уже существует, перезаписать?  \"b.htm\"")});
        // One arg() call is enough for a text with "%1" in two places, since it replaces each
        // occurrence of the lowest-numbered marker.
        EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(c.message).arg(list)});
        // The content is compared, and not just the file's existence, because writing a file onto
        // itself could leave it there but empty.
        EXPECT_EQ(contents(list + QStringLiteral("/b.htm")), "b.htm");
        EXPECT_EQ(form.Browse->ListView1->count(), 7);
    }
}

TEST_F(FileActionsTest, DeleteAsksAndSendsTheFileToTheTrash)
{
    TForm1 &form = startOnList();
    pick(form, 1);
    // The answers are used in order: No for the first press, Yes for the second.
    dialogs.confirmAnswers = {false, true};

    press(form, Delete);
    EXPECT_EQ(contents(list + QStringLiteral("/b.htm")), "b.htm");
    EXPECT_EQ(shell->fileOperations, QStringList());
    EXPECT_EQ(form.Browse->ListView1->count(), 7);

    // Pressed again without a new pick, so this also shows that a No leaves the file selected.
    press(form, Delete);
    EXPECT_FALSE(QFile::exists(list + QStringLiteral("/b.htm")));
    // Trashed files lie in the "files" subfolder of the trash folder, as in the freedesktop.org
    // trash layout.
    EXPECT_EQ(contents(trash + QStringLiteral("/files/b.htm")), "b.htm");
    EXPECT_EQ(captions(form), (QStringList{"a.htm", "c.htm", "d.htm", "e.htm", "f.htm", "g.htm"}));

    EXPECT_EQ(dialogs.confirmations, QStringList(2, QStringLiteral("Удалить этот файл?  b.htm")));
    EXPECT_EQ(dialogs.messages, QStringList());
}

// A folder made while a question shows (the chooser can make one) lets the tree's watcher
// refill the list, which forgets the selection: the action still acts on the file picked.
TEST_F(FileActionsTest, ListRefilledDuringAQuestionKeepsTheActionsFile)
{
    const struct
    {
        Action action;
        // Where b.htm must be afterwards: in both folders after a copy, in dest after a move, in
        // neither after a delete.
        bool inDest, inList;
    } cases[] = {{Copy, true, true}, {Move, true, false}, {Delete, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action.what);
        // The three lines undo the pass before. A b.htm left in dest would add a replace question,
        // and if "new folder" were still there, making it again would change nothing and the
        // watcher would have nothing to report.
        temp.createFile(QStringLiteral("list/b.htm"), "b.htm");
        QFile::remove(dest + QStringLiteral("/b.htm"));
        QDir(list).rmdir(QStringLiteral("new folder"));
        TForm1 &form = startOnList();
        pick(form, 1);
        dialogs = ScriptedDialogs();
        dialogs.folderAnswers = {dest};
        dialogs.confirmAnswers = {true};
        dialogs.whileShown = [&] {
            dialogs.whileShown = nullptr;
            temp.createDir(QStringLiteral("list/new folder"));
            // Holds the question open and lets events run until the refill has reset the selection
            // to -1. The action goes on only after that, so it must have noted its file before
            // asking. The limit is 10 seconds, twice the default of qWaitFor.
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.Browse->SelectedIndex == -1; }, 10000));
        };

        press(form, c.action);

        EXPECT_EQ(dialogs.messages, QStringList());
        EXPECT_EQ(QFile::exists(dest + QStringLiteral("/b.htm")), c.inDest);
        EXPECT_EQ(QFile::exists(list + QStringLiteral("/b.htm")), c.inList);
    }
}

// What the list and the numbers show after a move or a delete, until the tree's watcher
// refills the list: the highlight one row above the old one, the current mark's number
// following, the selected number unchanged (it now names the next file).
TEST_F(FileActionsTest, MoveAndDeleteAdjustTheHighlightAndTheNumbers)
{
    // One form serves all the cases; each pass refills its list instead of starting again.
    TForm1 &form = startOnList();
    const struct
    {
        Action action;
        int highlighted, opened, selected;
        // Take {Move, 3, 5, 1, 2, 4}: b.htm leaves row 1, the highlight goes from 3 to 2 and the
        // opened number from 5 to 4. An opened 0 becomes -1, and -1 stays -1. In the Delete rows
        // the highlight lands one above the deleted row, whatever it was before: with 3 selected
        // it goes from -1 to 2, with 0 selected from 3 to -1. The opened number is then -1.
        int highlightedAfter, openedAfter;
    } cases[] = {
        {Move, -1, -1, 1, -1, -1}, {Move, -1, 0, 1, -1, -1},  {Move, -1, 5, 1, -1, 4},
        {Move, 0, -1, 1, -1, -1},  {Move, 0, 0, 1, -1, -1},   {Move, 0, 5, 1, -1, 4},
        {Move, 3, -1, 1, 2, -1},   {Move, 3, 0, 1, 2, -1},    {Move, 3, 5, 1, 2, 4},
        {Delete, -1, 5, 3, 2, -1}, {Delete, 3, 5, 0, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: highlighted %2, opened %3, selected %4")
                         .arg(c.action.what)
                         .arg(c.highlighted)
                         .arg(c.opened)
                         .arg(c.selected)
                         .toStdString());
        form.Browse->RefreshFileList();
        ASSERT_EQ(form.Browse->ListView1->count(), 7);
        form.Browse->ListView1->setItemIndex(c.highlighted);
        form.Browse->OpenedIndex = c.opened;
        form.Browse->SelectedIndex = c.selected;
        // Read before the press, as afterwards the same row number names another file or none.
        const QString moved = form.Browse->ListView1->caption(c.selected);
        // Both answer lists are assigned anew in each pass, so an answer that an action did not
        // use cannot pile up for a later one.
        dialogs.folderAnswers = {dest};
        dialogs.confirmAnswers = {true};

        press(form, c.action);

        EXPECT_EQ(form.Browse->ListView1->count(), 6);
        EXPECT_EQ(form.Browse->ListView1->itemIndex(), c.highlightedAfter);
        EXPECT_EQ(form.Browse->OpenedIndex, c.openedAfter);
        EXPECT_EQ(form.Browse->SelectedIndex, c.selected);
        // Restores the seven files for the next refill and clears dest, so that a later move of
        // the same name meets no replace question. After a delete there is nothing in dest to
        // remove.
        temp.createFile(QStringLiteral("list/") + moved, moved.toUtf8());
        QFile::remove(dest + '/' + moved);
    }
}

// The row takes the typed name only with the file: a rename that does not happen leaves the
// row naming its own file, so the delete that follows asks about and trashes that file.
TEST_F(FileActionsTest, RenameChangesTheCaptionOnlyWithTheFile)
{
    // A folder in the list's folder that shows no row, so a clash with its name cannot be found by
    // looking at the captions.
    temp.createDir(QStringLiteral("list/sub"));
    const QString abc = QStringLiteral("a.htm b.htm c.htm d.htm e.htm f.htm g.htm");
    const struct
    {
        const char *what;
        // No value stands for a cancelled question, which keeps it apart from a typed text.
        std::optional<QString> answer;
        bool removeA;
        QString files;    // the folder's files afterwards
        QString captions; // the list's rows afterwards
        const char *message;
        // Shows which file row 0 really stands for after the rename. With "z.htm" the renamed file
        // sorts to the end while the selected number stays 0, so the delete takes b.htm. It is
        // empty for the file that has gone, where the delete must not even ask.
        QString deleted; // the file the next delete asks about and trashes, if any
    } cases[] = {
        {"cancelled", std::nullopt, false, abc, abc, nullptr, QStringLiteral("a.htm")},
        {"unchanged", QStringLiteral("a.htm"), false, abc, abc, nullptr, QStringLiteral("a.htm")},
        // Linux names are case-sensitive: another letter case is another name.
        {"letter case", QStringLiteral("A.HTM"), false,
         QStringLiteral("A.HTM b.htm c.htm d.htm e.htm f.htm g.htm"),
         QStringLiteral("A.HTM b.htm c.htm d.htm e.htm f.htm g.htm"), nullptr,
         QStringLiteral("A.HTM")},
        {"another file's name", QStringLiteral("b.htm"), false, abc, abc,
         "А вот совпадение имен не допустимо!", QStringLiteral("a.htm")},
        {"a subfolder's name", QStringLiteral("sub"), false, abc, abc,
         "Не удалось переименовать \"%1/a.htm\" в \"%1/sub\": такое имя уже существует",
         QStringLiteral("a.htm")},
        {"file gone", QStringLiteral("n.htm"), true,
         QStringLiteral("b.htm c.htm d.htm e.htm f.htm g.htm"), abc, nullptr, QString()},
        // Row 0 now holds the file that followed the renamed one.
        {"sorts elsewhere", QStringLiteral("z.htm"), false,
         QStringLiteral("b.htm c.htm d.htm e.htm f.htm g.htm z.htm"),
         QStringLiteral("b.htm c.htm d.htm e.htm f.htm g.htm z.htm"), nullptr,
         QStringLiteral("b.htm")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases trash an a.htm, and the check of the trash expects just the file of its
        // own pass, so the trash is emptied first.
        QDir(trash).removeRecursively();
        // Removes whatever names the last case left, such as A.HTM or z.htm, before the seven
        // usual files are written again.
        for (const QString &name : filesIn(list))
            QFile::remove(list + '/' + name);
        for (const QString &name : abc.split(' '))
            temp.createFile(QStringLiteral("list/") + name, name.toUtf8());
        TForm1 &form = startOnList();
        pick(form, 0);
        if (c.removeA) {
            ASSERT_TRUE(QFile::remove(list + QStringLiteral("/a.htm")));
        }
        dialogs = ScriptedDialogs();
        dialogs.inputAnswers = {c.answer};

        press(form, Rename);

        EXPECT_EQ(dialogs.inputs, QStringList{QStringLiteral("Переименовать|Новое имя|a.htm")});
        EXPECT_EQ(filesIn(list).join(' '), c.files);
        EXPECT_EQ(captions(form).join(' '), c.captions);
        // Uses replace() because one of the messages has no "%1": replace() leaves such a text as
        // it is, where arg() would print a warning about a missing marker.
        EXPECT_EQ(dialogs.messages,
                  c.message ? QStringList{QString::fromUtf8(c.message).replace("%1", list)}
                            : QStringList());
        EXPECT_EQ(form.Browse->SelectedIndex, 0);
        EXPECT_TRUE(QFileInfo(list + QStringLiteral("/sub")).isDir());

        dialogs.confirmAnswers = {true};
        // No row is picked between rename and delete, so the delete relies on exactly the state
        // the rename left.
        press(form, Delete);

        EXPECT_EQ(dialogs.confirmations,
                  c.deleted.isEmpty()
                      ? QStringList()
                      : QStringList{QStringLiteral("Удалить этот файл?  ") + c.deleted});
        EXPECT_EQ(filesIn(trash + QStringLiteral("/files")),
                  c.deleted.isEmpty() ? QStringList() : QStringList{c.deleted});
        // Of the files expected after the rename, the trashed one must be missing and the others
        // still there. With no deletion expected, the empty name matches none of them, so all must
        // exist.
        for (const QString &name : c.files.split(' '))
            EXPECT_EQ(QFile::exists(list + '/' + name), name != c.deleted) << name.toStdString();
    }
}

// A store that cannot be written stops copy and move at the setting, before the replace
// question and the shell: nothing is copied or moved.
TEST_F(FileActionsTest, UnwritableStoreStopsBeforeTheShell)
{
    // The store's folder would be inside a file: no store opens there, and the window works
    // on an empty store that refuses every write (also for root, whom file modes do not stop).
    temp.createFile(QStringLiteral("not a folder"));
    storeFile = temp.filePath(QStringLiteral("not a folder/registry.sqlite"));
    // With b.htm already in dest, an action that got past the setting would have to ask about
    // replacing it. The empty list of confirmations therefore shows that it stopped earlier.
    temp.createFile(QStringLiteral("dest/b.htm"), "old");
    for (const Action &action : {Copy, Move}) {
        SCOPED_TRACE(action.what);
        TForm1 &form = startOnList();
        // The start itself must be silent on such a store, so the one message checked below comes
        // from the press.
        ASSERT_EQ(dialogs.messages, QStringList());
        pick(form, 1);
        dialogs.folderAnswers = {dest};
        dialogs.confirmAnswers = {true};

        press(form, action);

        EXPECT_EQ(dialogs.messages,
                  QStringList{QStringLiteral("Failed to set data for 'DirCopyPaste'")});
        EXPECT_EQ(dialogs.confirmations, QStringList());
        EXPECT_EQ(shell->fileOperations, QStringList());
        EXPECT_EQ(contents(dest + QStringLiteral("/b.htm")), "old");
        EXPECT_EQ(contents(list + QStringLiteral("/b.htm")), "b.htm");
        EXPECT_EQ(form.Browse->ListView1->count(), 7);
        // Clears the message and the unused Yes, as the check after the next start expects no
        // messages.
        dialogs = ScriptedDialogs();
    }
}
