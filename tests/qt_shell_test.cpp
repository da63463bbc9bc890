// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileUrlRecorder.h"
#include "support/RecordingScript.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "support/TempDir.h"
#include "ui/QtFileOperationListener.h"
#include "ui/QtShell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTest>
#include <QUrl>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>

namespace {

// An unreadable file gives the marker "<missing>", so a failed comparison shows at once whether
// the file was absent or merely empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Waits until `path` exists, in small steps, for at most ten seconds.
bool waitForFile(const QString &path)
{
    // The count adds up the requested 20 ms waits, at most 500 of them. QTest::qWait keeps Qt
    // events running meanwhile, which a plain sleep would not do.
    for (int waited = 0; waited < 10000 && !QFileInfo::exists(path); waited += 20)
        QTest::qWait(20);
    // The loop also ends on timeout, so the file is looked up once more to tell the two outcomes
    // apart.
    return QFileInfo::exists(path);
}

// The order of the members matters: `shell` is built from `dialogs`, so `dialogs` has to be
// declared before it. Reverse destruction then removes the shell first and the temporary folder
// last.
class QtShellTest : public ::testing::Test
{
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    QtShell shell{dialogs};
};

// The three operations form a chain, each working on the file the step before it produced, so an
// early failure makes the later checks fail too.
TEST_F(QtShellTest, EachOperationActsOnRealFiles)
{
    const QString from = dir.createFile("src/a.txt", "content");
    const QString folder = dir.createDir("dst");

    // Copy and Move are given a destination folder and keep the file's name, while Rename is given
    // the full new path.
    EXPECT_TRUE(shell.fileOperation(Shell::Operation::Copy, LocalPath(from), LocalPath(folder)));
    EXPECT_EQ(contents(folder + "/a.txt"), "content");
    EXPECT_TRUE(shell.fileOperation(Shell::Operation::Rename, LocalPath(folder + "/a.txt"),
                                    LocalPath(folder + "/b.txt")));
    EXPECT_EQ(contents(folder + "/b.txt"), "content");
    EXPECT_TRUE(shell.fileOperation(Shell::Operation::Move, LocalPath(folder + "/b.txt"),
                                    LocalPath(dir.path())));
    EXPECT_EQ(contents(dir.filePath("b.txt")), "content");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(QtShellTest, FailuresAreShownInAMessageBoxInRussian)
{
    const QString from = dir.createFile("own/a.txt", "content");
    dir.createFile("own/b.txt", "other");

    // The messages are compared below as one ordered list, so these three failing calls must stay
    // in the same order as the expected texts.
    EXPECT_FALSE(shell.fileOperation(Shell::Operation::Copy, LocalPath(dir.filePath("gone.txt")),
                                     LocalPath(dir.path())));
    // The destination is the folder that already holds the file, so source and target are the same
    // file and the move must refuse without touching it.
    EXPECT_FALSE(shell.fileOperation(Shell::Operation::Move, LocalPath(from),
                                     LocalPath(dir.filePath("own"))));
    EXPECT_FALSE(shell.fileOperation(Shell::Operation::Rename, LocalPath(from),
                                     LocalPath(dir.filePath("own/b.txt"))));

    EXPECT_EQ(dialogs.messages,
              (QStringList{QString("Не удалось скопировать \"%1\" в \"%2\": файл не найден")
                               .arg(dir.filePath("gone.txt"), dir.path()),
                           QString("Не удалось переместить \"%1\" в \"%2\": исходный и конечный "
                                   "файл совпадают, ничего не изменено")
                               .arg(from, dir.filePath("own")),
                           QString("Не удалось переименовать \"%1\" в \"%2\": такое имя уже "
                                   "существует")
                               .arg(from, dir.filePath("own/b.txt"))}));
    EXPECT_EQ(contents(from), "content");
    EXPECT_EQ(contents(dir.filePath("own/b.txt")), "other");
}

// The home trash lives in a temporary home, so the test never touches the user's own.
class TrashTest : public QtShellTest
{
protected:
    void SetUp() override
    {
        // `dir` belongs to the base fixture and already exists here. XDG_DATA_HOME is set as well
        // as HOME because a value inherited from the user's session would otherwise decide where
        // the trash lies.
        home_.emplace("HOME", QFile::encodeName(dir.createDir("home")));
        dataHome_.emplace("XDG_DATA_HOME", QFile::encodeName(dir.createDir("home/.local/share")));
        trash = dir.filePath("home/.local/share/Trash");
    }
    QString trash;

private:
    // They are optional because their values are paths that SetUp creates first. As members of the
    // derived class they are destroyed before `dir`.
    std::optional<ScopedEnvironment> home_, dataHome_;
};

TEST_F(TrashTest, DeleteMovesTheFileToTheTrashWithItsInfo)
{
    const QString file = dir.createFile("home/docs/отчёт 1.txt", "content");

    EXPECT_TRUE(shell.fileOperation(Shell::Operation::Delete, LocalPath(file), LocalPath()));

    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(contents(trash + "/files/отчёт 1.txt"), "content");
    // Three lines, each ended by a line feed, split into four pieces, the last of them empty.
    const QList<QByteArray> info = contents(trash + "/info/отчёт 1.txt.trashinfo").split('\n');
    ASSERT_EQ(info.size(), 4);
    EXPECT_EQ(info[0], "[Trash Info]");
    // The path is percent-encoded from its file-name bytes with only the slashes exempted, so the
    // space in the name becomes %20. The date depends on the clock, hence only its prefix is
    // checked.
    EXPECT_EQ(info[1], "Path=" + QFile::encodeName(file).toPercentEncoding("/"));
    EXPECT_TRUE(info[2].startsWith("DeletionDate=")) << info[2].toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TrashTest, WithoutATrashTheFileStaysAndTheUserIsTold)
{
    const QString file = dir.createFile("home/docs/a.txt", "content");
    // A plain file where the trash folder belongs: no trash can be made there.
    QDir().mkpath(QFileInfo(trash).absolutePath());
    QFile blocker(trash);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(shell.fileOperation(Shell::Operation::Delete, LocalPath(file), LocalPath()));

    EXPECT_EQ(contents(file), "content");
    // A trash path that came out empty or relative could have dropped the file into the current
    // folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("files/a.txt")));
    EXPECT_EQ(dialogs.messages,
              QStringList{QString("Не удалось удалить \"%1\" в корзину: корзина недоступна. "
                                  "Файл оставлен на месте.")
                              .arg(file)});
}

TEST_F(TrashTest, DeleteOfAVanishedFileSaysSo)
{
    const QString file = dir.filePath("home/gone.txt");

    EXPECT_FALSE(shell.fileOperation(Shell::Operation::Delete, LocalPath(file), LocalPath()));

    EXPECT_EQ(dialogs.messages,
              QStringList{QString("Не удалось удалить \"%1\" в корзину: файл не найден. Файл "
                                  "оставлен на месте.")
                              .arg(file)});
}

TEST_F(QtShellTest, StartProgramPassesBothPathsUnchanged)
{
    // If a shell ever parsed this name, its quotes, substitutions and semicolon would split it or
    // create the files checked for at the end. The leading dash could pass for an option.
    const QString hostile = QStringLiteral("-it's \"q\" $(touch pwned); `touch pwned2` & ы");
    const QString folder = dir.createDir(hostile);
    const QString program = folder + "/-run me; $(x) \"ы\".sh";
    const QString output = writeRecordingScript(program);
    ASSERT_FALSE(output.isEmpty());
    // One path, one text that looks like an option followed by a command, and one empty argument,
    // for which the expected record is "1\n\n".
    const QString arguments[] = {
        dir.filePath(hostile + "/файл 'a' \"b\".txt"),
        QStringLiteral("-rf $(touch pwned) ; echo ы"),
        QString(),
    };
    for (const QString &argument : arguments) {
        SCOPED_TRACE(argument.toStdString());
        // The record of the previous round has to go first, or waitForFile would return at once
        // and the old text would be compared.
        QFile::remove(output);

        EXPECT_TRUE(shell.startProgram(LocalPath(program), LocalPath(argument)));

        ASSERT_TRUE(waitForFile(output));
        EXPECT_EQ(QString::fromUtf8(contents(output)), "1\n" + argument + '\n');
    }
    EXPECT_FALSE(QFileInfo::exists(folder + "/pwned"));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("pwned")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("pwned2")));
    // Detached: the programs are nobody's children here, so none is left to wait for.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(QtShellTest, StartOfAMissingProgramFails)
{
    EXPECT_FALSE(shell.startProgram(LocalPath(dir.filePath("no such program")), LocalPath("a")));
}

TEST_F(QtShellTest, OpenWithAssociatedHandsOverTheFileUrl)
{
    FileUrlRecorder recorder;
    // In a URL, `#` starts a fragment, `?` a query and `%` an escape. The path survives
    // toLocalFile only if these were encoded when the URL was made.
    const QString path = dir.createFile("a #1 ?x% ы.htm");

    shell.openWithAssociated(LocalPath(path));

    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0].toLocalFile(), path);
}

TEST(QtFileOperationListenerTest, CancelInTheProgressDialogStopsTheCopy)
{
    ScriptedDialogs dialogs;
    QtFileOperationListener listener(dialogs);

    listener.copyStarted("/x/big.bin", 1000);
    // The listener does not hand out its dialog, so it is looked up among the application's
    // top-level windows.
    QProgressDialog *progress = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<QProgressDialog *>(widget))
            progress = found;
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->labelText(), "Копирование \"/x/big.bin\"");
    EXPECT_EQ(progress->minimumDuration(), 500);
    EXPECT_TRUE(listener.copyProgress(100));
    EXPECT_EQ(progress->value(), 100);

    // Cancelling does not interrupt anything by itself: the copy learns of it from the false that
    // the next copyProgress returns.
    progress->cancel();

    EXPECT_FALSE(listener.copyProgress(200));
    // QPointer turns null when its object is destroyed, where the raw pointer would dangle. No
    // event loop runs in between, so copyFinished has to destroy the dialog itself, not merely
    // schedule it.
    QPointer<QProgressDialog> watched(progress);
    listener.copyFinished();
    EXPECT_TRUE(watched.isNull());
}

TEST(ScriptedShellTest, RecordsStartsAndRunsFileOperationsForReal)
{
    TempDir dir;
    ScriptedDialogs dialogs;
    ScriptedShell shell(dialogs);
    const QString from = dir.createFile("a.txt", "content");
    const QString folder = dir.createDir("dst");

    EXPECT_TRUE(shell.startProgram(LocalPath("/bin/false"), LocalPath(from)));
    EXPECT_TRUE(shell.openWithAssociated(LocalPath(from)));
    EXPECT_TRUE(shell.fileOperation(Shell::Operation::Copy, LocalPath(from), LocalPath(folder)));
    // The file already lies in this folder, so the copy fails. The attempt is still recorded,
    // which gives two entries in `fileOperations` but one message.
    EXPECT_FALSE(
        shell.fileOperation(Shell::Operation::Copy, LocalPath(from), LocalPath(dir.path())));

    EXPECT_EQ(shell.programStarts, QStringList{"/bin/false|" + from});
    EXPECT_EQ(shell.openedPaths, QStringList{from});
    EXPECT_EQ(shell.fileOperations,
              (QStringList{"Copy|" + from + '|' + folder, "Copy|" + from + '|' + dir.path()}));
    EXPECT_EQ(contents(folder + "/a.txt"), "content");
    EXPECT_EQ(dialogs.messages.size(), 1);
}

} // namespace
