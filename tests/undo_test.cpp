// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FilterComboBox.h"
#include "support/FileActionsFixture.h"
#include "support/FolderSnapshot.h"
#include "support/QtPrinters.h"
#include "support/ScriptedShell.h"
#include "support/TempDir.h"

#include "browse/FileListView.h"
#include "fileops/UndoHistory.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <sys/stat.h>

namespace {

// Turns a Qt path into the 8-bit form the file system uses, for chmod() and the helpers that take
// byte paths. The result is a temporary, so constData() on it is valid only until the end of the
// full expression that uses it.
QByteArray bytes(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

// Drives the real buttons of the form with scripted dialog answers, then judges the result from
// outside: folder snapshots, what lies in the trash, the messages shown and the status bar. The
// answers must be in place before the click, because the action asks its questions while the click
// runs.
class Undo : public FileActionsFixture
{
protected:
    // Picks b.htm (row 1) and runs `button` with a folder choice and a Yes to every question.
    void act(TForm1 &form, QToolButton *FileActions::*button, const QString &folder = {},
             const QString &newName = {})
    {
        // The answers are assigned, not appended, so nothing left from an earlier act() can answer
        // a question of this one. Row 1 is b.htm only while the list is in its starting order; a
        // test that renames or removes files has to allow for that.
        pick(form, 1);
        dialogs.folderAnswers = {folder};
        dialogs.confirmAnswers = {true, true};
        // The button comes as a pointer to member, so one table can name different buttons. It
        // needs the raw pointer from get(), as smart pointers don't overload ->*.
        dialogs.inputAnswers = {newName};
        (form.Files.get()->*button)->click();
    }
    // The state of the folders as one text that can be compared. Each folder has its own label, so
    // a file that only went from the list to dest still changes the text. The trash has no section
    // here: what happens to it must be checked separately, through trashedContents().
    std::string folders(const QString &other = {}) const
    {
        return "list:\n" + folderSnapshot(bytes(list)) + "dest:\n" + folderSnapshot(bytes(dest)) +
               (other.isEmpty() ? "" : "other:\n" + folderSnapshot(bytes(other)));
    }
    // Looks only at the trash's "files" folder and includes hidden names. A trash that doesn't
    // exist yet gives an empty list, so callers need no check of their own.
    QStringList trashedFiles() const
    {
        return QDir(trash + QStringLiteral("/files")).entryList(QDir::Files | QDir::Hidden);
    }
    // Identifies trashed files by what they hold, so a test doesn't depend on the names they were
    // given in the trash. This works because the listed files hold their own names: "b.htm" here
    // means the file from the list, not an older one it replaced.
    QByteArrayList trashedContents() const
    {
        QByteArrayList contents;
        for (const QString &name : trashedFiles())
            contents << fileContents(bytes(trash + QStringLiteral("/files/") + name));
        return contents;
    }
    // `text` with %1 the list's folder and %2 `folder`.
    QString withFolders(QString text, const QString &folder) const
    {
        // Replaces every occurrence, so a message that names "%1/b.htm" twice gets the list's
        // folder in both places. A text without %2, such as that of a delete, passes through
        // without the warning QString::arg() would give for a missing place.
        return text.replace(QStringLiteral("%1"), list).replace(QStringLiteral("%2"), folder);
    }
};

// Each action, then its undo, leaves the folders byte for byte as they were: names, contents,
// permission bits and times. A copy that is taken back lies in the trash; everything else the
// trash held on the way is back in its place.
TEST_F(Undo, EachActionAndItsUndoLeaveTheFoldersAsTheyWere)
{
    // Without a second file system otherPath stays empty, and folders() then leaves out its third
    // section.
    const auto other = otherFileSystemDir(temp.path());
    const QString otherPath = other ? other->path() : QString();
    enum class Destination
    {
        Empty,
        HoldingB, // a b.htm of its own, which the action replaces
        OnAnotherFileSystem
    };
    const QString copied = QStringLiteral("Отменено копирование \"%1/b.htm\" в \"%2\"");
    const QString moved = QStringLiteral("Отменено перемещение \"%1/b.htm\" в \"%2\"");
    // The status texts hold %1 and %2 for withFolders(), and trashedAfterwards lists contents, not
    // names. In "copy replacing a file" the old b.htm goes to the trash and comes back, while the
    // copy taken back stays there, which leaves {"b.htm"}. The same replace done by a move leaves
    // nothing, as the moved file returns to the list.
    const struct
    {
        const char *what;
        QToolButton *FileActions::*button;
        Destination destination;
        QString newName, status;
        QByteArrayList trashedAfterwards;
    } cases[] = {
        {"copy", &FileActions::ButCopy, Destination::Empty, {}, copied, {"b.htm"}},
        {"move", &FileActions::ButPaste, Destination::Empty, {}, moved, {}},
        {"delete",
         &FileActions::ButDel,
         Destination::Empty,
         {},
         "Отменено удаление \"%1/b.htm\"",
         {}},
        {"rename",
         &FileActions::SpButRename,
         Destination::Empty,
         "новое имя.htm",
         "Отменено переименование \"%1/b.htm\" в \"новое имя.htm\"",
         {}},
        {"copy replacing a file",
         &FileActions::ButCopy,
         Destination::HoldingB,
         {},
         copied,
         {"b.htm"}},
        {"move replacing a file", &FileActions::ButPaste, Destination::HoldingB, {}, moved, {}},
        {"move to another file system",
         &FileActions::ButPaste,
         Destination::OnAnotherFileSystem,
         {},
         moved,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool elsewhere = c.destination == Destination::OnAnotherFileSystem;
        // A missing second file system fails the test but doesn't end it: the remaining cases
        // still run.
        if (elsewhere && !other) {
            ADD_FAILURE() << "no second file system at /dev/shm";
            continue;
        }
        const QString target = elsewhere ? other->path() : dest;
        // The trash is emptied for each case, so trashedContents() sees only what this action and
        // its undo left there.
        QDir(trash).removeRecursively();
        if (c.destination == Destination::HoldingB)
            writeFile(bytes(target + QStringLiteral("/b.htm")), "old b.htm in the destination");
        ::chmod(bytes(list + QStringLiteral("/b.htm")).constData(), 0640);
        // Taken after the chmod to 0640 and after any b.htm was put in the destination, so both
        // belong to the state the undo must restore. The mode is unlike the usual default, which
        // makes a file that was recreated without its permissions show up in the comparison.
        const std::string before = folders(otherPath);
        TForm1 &form = startOnList();
        // Drops the messages and answers of the previous case, so the check for an empty message
        // list below concerns this one alone.
        dialogs = ScriptedDialogs();

        act(form, c.button, target, c.newName);
        // Without this, an action that did nothing would pass, since its undo would trivially find
        // the folders as they were.
        ASSERT_NE(folders(otherPath), before);
        EXPECT_TRUE(form.Files->ButUndo->isEnabled());
        form.Files->ButUndo->click();

        EXPECT_EQ(folders(otherPath), before);
        EXPECT_EQ(dialogs.messages, QStringList());
        EXPECT_EQ(form.StatusPanel0->text(), withFolders(c.status, target));
        EXPECT_EQ(trashedContents(), c.trashedAfterwards);
        // The case recorded a single action, so after one undo the history has to be empty.
        EXPECT_FALSE(form.Files->ButUndo->isEnabled());
        // A HoldingB case ends with the old b.htm back in the target. Left there, it would turn a
        // following Empty case into a replacing one.
        QFile::remove(target + QStringLiteral("/b.htm"));
    }
}

// An undo that can no longer be done as it was explains itself and changes nothing; it leaves
// the history.
TEST_F(Undo, ARefusedUndoSaysWhyAndChangesNothing)
{
    const QString copy = dest + QStringLiteral("/b.htm");
    const QString original = list + QStringLiteral("/b.htm");
    // Reads the trash when it is called, after the action has filled it. It deletes the kept file
    // itself and touches nothing else in the trash.
    const auto removeTrashed = [this] {
        for (const QString &name : trashedFiles())
            QFile::remove(trash + QStringLiteral("/files/") + name);
    };
    // Keeps the file's name but not its contents, so the undo still finds a file there and has to
    // notice that it isn't the one it put away.
    const auto changeTrashed = [this] {
        for (const QString &name : trashedFiles())
            writeFile(bytes(trash + QStringLiteral("/files/") + name), "changed in the trash");
    };
    // `change` runs between the action and its undo and spoils one condition the undo depends on;
    // `replacing` puts an older b.htm in dest first. A change needn't touch the contents: for
    // "moved file changed" only the permission bits become 0600, and the undo must still refuse.
    // In the two replacing cases the file in dest is intact and only the replaced one in the trash
    // is spoilt.
    const struct
    {
        const char *what;
        QToolButton *FileActions::*button;
        bool replacing;
        // The lambdas have different types and captures, so std::function gives them a common one.
        // Some refer to the local paths by reference, which is valid because the table is used
        // only within this test.
        std::function<void()> change;
        const char *message;
    } cases[] = {
        {"copy changed", &FileActions::ButCopy, false, [&] { writeFile(bytes(copy), "changed"); },
         "Нельзя отменить копирование \"%1/b.htm\" в \"%2\": файл \"%2/b.htm\" изменился."},
        {"copy gone", &FileActions::ButCopy, false, [&] { QFile::remove(copy); },
         "Нельзя отменить копирование \"%1/b.htm\" в \"%2\": файла \"%2/b.htm\" больше нет."},
        {"moved file changed", &FileActions::ButPaste, false,
         [&] { ::chmod(bytes(copy).constData(), 0600); },
         "Нельзя отменить перемещение \"%1/b.htm\" в \"%2\": файл \"%2/b.htm\" изменился."},
        {"old place of a move taken", &FileActions::ButPaste, false,
         [&] { writeFile(bytes(original), "new"); },
         "Нельзя отменить перемещение \"%1/b.htm\" в \"%2\": на прежнем месте уже есть "
         "\"%1/b.htm\"."},
        {"deleted file gone from the trash", &FileActions::ButDel, false, removeTrashed,
         "Нельзя отменить удаление \"%1/b.htm\": файла больше нет в корзине."},
        {"deleted file changed in the trash", &FileActions::ButDel, false, changeTrashed,
         "Нельзя отменить удаление \"%1/b.htm\": файл в корзине изменился."},
        {"old place of a delete taken", &FileActions::ButDel, false,
         [&] { writeFile(bytes(original), "new"); },
         "Нельзя отменить удаление \"%1/b.htm\": на прежнем месте уже есть \"%1/b.htm\"."},
        {"old name of a rename taken", &FileActions::SpButRename, false,
         [&] { writeFile(bytes(original), "new"); },
         "Нельзя отменить переименование \"%1/b.htm\" в \"z.htm\": на прежнем месте уже есть "
         "\"%1/b.htm\"."},
        {"replaced file gone from the trash", &FileActions::ButCopy, true, removeTrashed,
         "Нельзя отменить копирование \"%1/b.htm\" в \"%2\": заменённого файла больше нет в "
         "корзине."},
        {"replaced file changed in the trash", &FileActions::ButPaste, true, changeTrashed,
         "Нельзя отменить перемещение \"%1/b.htm\" в \"%2\": заменённый файл в корзине "
         "изменился."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves its own remains: a copy in dest, z.htm after a rename, no b.htm after a
        // delete, or one holding "new". All are reset before the form starts, and the trash too,
        // since removeTrashed and changeTrashed act on every file in it.
        QDir(trash).removeRecursively();
        QFile::remove(copy);
        QFile::remove(list + QStringLiteral("/z.htm"));
        writeFile(bytes(original), "b.htm");
        if (c.replacing)
            writeFile(bytes(copy), "old b.htm in the destination");
        TForm1 &form = startOnList();
        dialogs = ScriptedDialogs();
        act(form, c.button, dest, QStringLiteral("z.htm"));
        // The action itself must be silent, so that the single message expected below can only
        // come from the undo.
        ASSERT_EQ(dialogs.messages, QStringList());
        c.change();
        // Taken after the change, so the spoilt state is what the undo must leave alone. It covers
        // the whole temporary folder, so a stray file outside the list and dest would be noticed
        // as well.
        const std::string before = folderSnapshot(bytes(temp.path()));
        // The action may have written to the status bar. Cleared here, it must still be empty
        // after a refused undo, which speaks only through its message.
        form.StatusPanel0->clear();

        form.Files->ButUndo->click();

        EXPECT_EQ(dialogs.messages, QStringList{withFolders(QString::fromUtf8(c.message), dest)});
        EXPECT_EQ(folderSnapshot(bytes(temp.path())), before);
        EXPECT_EQ(form.StatusPanel0->text(), QString());
        EXPECT_FALSE(form.Files->ButUndo->isEnabled());
    }
}

// Where no trash can keep the file a copy replaces, the user says whether it may be lost; the
// undo of such a copy has no trash for the copy either, and says so.
TEST_F(Undo, AReplaceWithoutATrashAsksBeforeTheOldFileIsLost)
{
    // A plain file under the trash's name keeps a folder from being created there, which makes the
    // trash unavailable. Its parent folder has to exist before the file can be written.
    QDir().mkpath(QFileInfo(trash).absolutePath());
    writeFile(bytes(trash), "a plain file where the trash belongs");
    const QString copy = dest + QStringLiteral("/b.htm");
    const QString question =
        QStringLiteral("Заменяемый файл \"%1\" не удастся положить в корзину: корзина "
                       "недоступна. Заменить его безвозвратно?")
            .arg(copy);
    // The order matters: No comes first and leaves nothing to undo, while Yes comes last and
    // leaves the replaced file and the recorded copy that the undo after the loop needs.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        writeFile(bytes(copy), "old");
        TForm1 &form = startOnList();
        pick(form, 1);
        dialogs = ScriptedDialogs();
        dialogs.folderAnswers = {dest};
        // The first answer accepts the ordinary overwrite question, and only the second one, about
        // losing the old file for good, varies. The list must be set after the reset above, which
        // would clear it.
        dialogs.confirmAnswers = {true, yes};

        form.Files->ButCopy->click();

        EXPECT_EQ(dialogs.confirmations,
                  (QStringList{QStringLiteral(
                                   "Файл с таким именем уже существует, перезаписать?  \"b.htm\""),
                               question}));
        // The source holds its own name, so "b.htm" proves the copy was made and "old" that the
        // refusal left the destination alone.
        EXPECT_EQ(fileContents(bytes(copy)), yes ? "b.htm" : "old");
        EXPECT_EQ(form.Files->ButUndo->isEnabled(), yes);
        EXPECT_EQ(dialogs.messages, QStringList());
    }
    const std::string before = folderSnapshot(bytes(temp.path()));

    // The loop's reference is out of scope here; this is the fixture's own form, still the one
    // from the Yes round.
    form->Files->ButUndo->click();

    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Не удалось отменить копирование \"%1/b.htm\" в \"%2\": "
                                         "корзина недоступна.")
                              .arg(list, dest)});
    EXPECT_EQ(folderSnapshot(bytes(temp.path())), before);
}

// Several actions are taken back latest first, each naming itself in the status bar; with
// none left, the undo says so.
TEST_F(Undo, ActionsAreTakenBackLatestFirst)
{
    const std::string before = folders();
    TForm1 &form = startOnList();
    act(form, &FileActions::ButCopy, dest);
    act(form, &FileActions::SpButRename, {}, QStringLiteral("z.htm"));
    form.Browse->RefreshFileList(); // z.htm now sorts last: row 1 is c.htm
    act(form, &FileActions::ButDel);
    ASSERT_EQ(dialogs.messages, QStringList());
    // Confirms that three operations were carried out, so the first three undos below each have
    // one to take back.
    ASSERT_EQ(shell->fileOperations.size(), 3);

    QStringList statuses;
    // Four rounds for three actions, the last to meet an empty history. The slot is called
    // directly because click() does nothing on a disabled button, and the button is disabled once
    // the history is empty.
    for (int i = 0; i < 4; ++i) {
        form.Files->ButUndoClick(form.Files->ButUndo);
        statuses << form.StatusPanel0->text();
    }

    EXPECT_EQ(
        statuses,
        (QStringList{QStringLiteral("Отменено удаление \"%1/c.htm\"").arg(list),
                     QStringLiteral("Отменено переименование \"%1/b.htm\" в "
                                    "\"z.htm\"")
                         .arg(list),
                     QStringLiteral("Отменено копирование \"%1/b.htm\" в \"%2\"").arg(list, dest),
                     QStringLiteral("Нечего отменять")}));
    EXPECT_EQ(folders(), before);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// A chain of actions on one file is taken back step by step, as far as the history reaches:
// each undo leaves the file as the step before it left it, and that step knows it so.
TEST_F(Undo, AChainOfActionsOnOneFileIsTakenBackStepByStep)
{
    const auto other = otherFileSystemDir(temp.path());
    ASSERT_TRUE(other) << "no second file system at /dev/shm";
    const QString otherPath = other->path();
    // The row of the file named `name`; -1 when the list has none.
    const auto rowOf = [](const TForm1 &form, const QString &name) {
        for (int row = 0; row < form.Browse->ListView1->count(); ++row)
            if (form.Browse->ListView1->caption(row) == name)
                return row;
        return -1;
    };
    // Builds an action to be run later. The names are copied into it because they are parameters
    // that end with this call, while the rest is held by reference and lives as long as the test.
    // The row is looked up only when the action runs, since earlier steps change the file's name
    // and may change its place.
    const auto rename = [&](const QString &from, const QString &to) {
        return [&, from, to](TForm1 &form) {
            pick(form, rowOf(form, from));
            dialogs.inputAnswers = {to};
            form.Files->SpButRename->click();
        };
    };
    const auto moveAway = [&](const QString &name) {
        return [&, name](TForm1 &form) {
            pick(form, rowOf(form, name));
            dialogs.folderAnswers = {otherPath};
            form.Files->ButPaste->click();
        };
    };
    const auto remove = [&](const QString &name) {
        return [&, name](TForm1 &form) {
            pick(form, rowOf(form, name));
            dialogs.confirmAnswers = {true};
            form.Files->ButDel->click();
        };
    };
    // Chains b.htm to n01.htm, n01.htm to n02.htm and so on up to n21.htm, the numbers padded to
    // two digits. That is one rename more than the twenty steps the history holds.
    std::vector<std::function<void(TForm1 &)>> renames;
    QString name = QStringLiteral("b.htm");
    for (int i = 1; i <= 21; ++i) {
        const QString next = QStringLiteral("n%1.htm").arg(i, 2, 10, QLatin1Char('0'));
        renames.push_back(rename(name, next));
        name = next;
    }
    const struct
    {
        const char *what;
        std::vector<std::function<void(TForm1 &)>> actions;
        int kept; // how many of the first actions the history no longer reaches
    } cases[] = {
        {"rename twice", {rename("b.htm", "x.htm"), rename("x.htm", "y.htm")}, 0},
        {"rename, then move to another file system",
         {rename("b.htm", "x.htm"), moveAway("x.htm")},
         0},
        {"rename, then delete", {rename("b.htm", "x.htm"), remove("x.htm")}, 0},
        {"twenty-one renames", renames, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(trash).removeRecursively();
        // The list and the other folder are emptied and the three starting files created anew,
        // because the previous case may have left b.htm under another name. This comes before
        // start(), so the form opens on the fresh files.
        for (const QString &file : QDir(list).entryList(QDir::Files))
            QFile::remove(list + '/' + file);
        for (const QString &file : QDir(otherPath).entryList(QDir::Files))
            QFile::remove(otherPath + '/' + file);
        for (const char *file : {"a.htm", "b.htm", "c.htm"})
            temp.createFile(QStringLiteral("list/") + file, file);
        TForm1 &form = start(list);
        dialogs = ScriptedDialogs();
        // The state the undos should arrive at. With `kept` 0 the test in the loop never holds and
        // this stays the untouched start; with `kept` 1 it is replaced after the first action, so
        // the renames are expected to go back to n01.htm and not to b.htm.
        std::string expected = folders(otherPath);
        for (size_t i = 0; i < c.actions.size(); ++i) {
            c.actions[i](form);
            if (int(i) + 1 == c.kept)
                expected = folders(otherPath);
        }
        ASSERT_EQ(dialogs.messages, QStringList());

        QStringList statuses;
        // The bound is inclusive, which gives one call more than there are steps to take back. For
        // the 21 renames i runs from 1 to 21: twenty undos and one that finds nothing.
        for (size_t i = c.kept; i <= c.actions.size(); ++i) {
            form.Files->ButUndoClick(form.Files->ButUndo);
            // The first word is enough to tell a completed undo from an empty history.
            statuses << form.StatusPanel0->text().section(' ', 0, 0);
        }

        EXPECT_EQ(dialogs.messages, QStringList());
        // For the renames this is 21 - 1 = 20 times the same word, followed by the one for an
        // empty history.
        QStringList undone(int(c.actions.size()) - c.kept, QStringLiteral("Отменено"));
        EXPECT_EQ(statuses, undone << QStringLiteral("Нечего"));
        EXPECT_EQ(folders(otherPath), expected);
    }
}

// Tests the history without any files: `from` serves only as a mark to recognise each step by.
// Recording the 21st step pushes out "1", so taking them all gives "21" first and "2" last.
TEST(UndoHistoryTest, KeepsTheLatestTwentyAndGivesTheLatestFirst)
{
    UndoHistory history;
    for (int i = 1; i <= 21; ++i) {
        FileUndo step;
        step.from = QByteArray::number(i);
        history.record(step);
    }
    QByteArrayList taken;
    while (!history.isEmpty())
        taken << history.takeLatest().from;
    ASSERT_EQ(taken.size(), 20);
    EXPECT_EQ(taken.first(), "21");
    EXPECT_EQ(taken.last(), "2");
}

// Ctrl+Z takes back a file action wherever the window has the focus, except in an edit field
// that undoes its own typing with it (the filter box); the list's own keys stay its own.
TEST_F(Undo, CtrlZUndoesTheFileActionButLeavesTheFilterBoxItsOwn)
{
    TForm1 &form = startOnList();
    form.show();
    form.activateWindow();
    // Key focus and shortcuts depend on the window being active, so the key presses below would
    // prove nothing before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    act(form, &FileActions::ButDel);
    ASSERT_FALSE(QFile::exists(list + QStringLiteral("/b.htm")));

    QLineEdit *filter = form.Browse->ComboBox1->lineEdit();
    filter->setFocus();
    // Typing gives the filter box something of its own to undo. It already holds "htm", so the
    // text becomes "htmx", and Ctrl+Z must take back just the "x".
    QTest::keyClicks(filter, QStringLiteral("x"));
    ASSERT_EQ(filter->text(), "htmx");
    QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(filter->text(), "htm");
    // The file is still deleted and the button still enabled, so the key press didn't reach the
    // file history as well.
    EXPECT_FALSE(QFile::exists(list + QStringLiteral("/b.htm")));
    EXPECT_TRUE(form.Files->ButUndo->isEnabled());

    form.Browse->ListView1->setFocus();
    // A known starting row, so that Down has to end on row 1. This shows the list still handles
    // its own keys before Ctrl+Z, pressed with the same focus, restores the file.
    form.Browse->ListView1->setCurrentIndex(form.Browse->ListView1->model()->index(0, 0));
    QTest::keyClick(form.Browse->ListView1, Qt::Key_Down);
    EXPECT_EQ(form.Browse->ListView1->currentIndex().row(), 1);
    QTest::keyClick(form.Browse->ListView1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(list + QStringLiteral("/b.htm")));
    EXPECT_EQ(form.StatusPanel0->text(),
              QStringLiteral("Отменено удаление \"%1/b.htm\"").arg(list));
}
