// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/ErrorReason.h"
#include "fileops/FileOperation.h"
#include "fileops/FileOperationListener.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records what the operation reports and asks; `onProgress` decides whether a copy goes on,
// `answer` what a question gets.
class RecordingListener : public FileOperationListener
{
public:
    // Grows over all operations of one test, so a loop that expects exactly one message has to
    // clear it before each turn.
    QStringList messages;
    QStringList questions;
    // No test here changes this, so a question gets a no; the tests that replace an existing file
    // therefore pass without any consent being given.
    bool answer = false;
    int chunks = 0;
    // Cleared when a copy starts and set when it ends, so it speaks of the latest copy alone. A
    // cancelled copy is expected to set it as well.
    bool finished = false;
    // Receives the total copied so far, not the size of the last chunk; returning false asks the
    // copy to stop.
    std::function<bool(qint64)> onProgress = [](qint64) { return true; };

    void report(const QString &message) override { messages << message; }
    bool confirm(const QString &question) override
    {
        questions << question;
        return answer;
    }
    void copyStarted(const QString &, qint64) override { finished = false; }
    bool copyProgress(qint64 copied) override
    {
        // Counted before the answer is worked out, so the chunk at which a copy is cancelled is
        // included.
        ++chunks;
        return onProgress(copied);
    }
    void copyFinished() override { finished = true; }
};

// The marker text keeps an unreadable file apart from an empty one: a comparison with the expected
// content then fails and shows why.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden and system entries are listed too, so a temporary file left behind under a dot name would
// break the comparisons. QDir sorts by name by default, which lets callers compare with a fixed
// list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The result of stat is not checked: for a missing path the zeroed structure comes back, with
// inode 0 and mode 0. Links are followed, so a symbolic link gives the status of its target.
struct stat statusOf(const QString &path)
{
    struct stat status
    {
    };
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Builds the same bytes on each call, so tests can call it again for the expected value instead of
// keeping a copy.
QByteArray bigContent()
{
    // 3 MiB and 17 bytes, 3145745 in all: the tests expect four progress reports, which fits three
    // chunks of 1 MiB and a last one of 17 bytes.
    QByteArray data(3 * 1024 * 1024 + 17, 'x');
    // One letter per 4096 bytes makes the position visible. The pattern repeats after 26 * 4096 =
    // 106496 bytes, which does not divide 1 MiB: offset 0 holds 'a', offset 1 MiB is block 256 and
    // holds 'w' (256 % 26 = 22). Chunks written twice or in the wrong order would thus differ from
    // the original.
    for (qsizetype i = 0; i < data.size(); i += 4096)
        data[i] = char('a' + (i / 4096) % 26);
    return data;
}

// The trash (which takes every replaced file) lives in the temporary folder too.
class FileOperationTest : public ::testing::Test
{
protected:
    // Has to stay the first member: members are built in the order of declaration, and the next
    // one takes a path from it.
    TempDir dir;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", QFile::encodeName(dir.filePath("share"))};
    RecordingListener listener;
    // Takes the listener, which therefore has to be declared above it.
    FileOperation operation{listener};

    // Reduces either verb to success or failure, so one loop can put both through the same
    // expectations.
    bool run(bool move, const QString &from, const QString &folder)
    {
        return (move ? operation.move(LocalPath(from), LocalPath(folder))
                     : operation.copy(LocalPath(from), LocalPath(folder)))
            .has_value();
    }
};

// Covers what a copy carries over besides the bytes: the name with its space, the permission bits
// and the modification time, while the source stays.
TEST_F(FileOperationTest, CopyKeepsNameSourcePermissionsAndTime)
{
    const QString from = dir.createFile("src/a b.txt", "content");
    const QString folder = dir.createDir("dst");
    ::chmod(QFile::encodeName(from).constData(), 0640);
    // The first entry is the access time, the second the modification time. Both lie far in the
    // past, so a copy stamped with the current time cannot match by chance.
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 5000}};
    ::utimensat(AT_FDCWD, QFile::encodeName(from).constData(), times, 0);

    EXPECT_TRUE(operation.copy(LocalPath(from), LocalPath(folder)));

    const QString copy = folder + "/a b.txt";
    EXPECT_EQ(contents(copy), "content");
    EXPECT_EQ(contents(from), "content");
    // 0640 was set by hand because a new file gets 0644 under the usual umask 022; equality here
    // means the mode was really carried over.
    EXPECT_EQ(statusOf(copy).st_mode & 0777, 0640u);
    EXPECT_EQ(statusOf(copy).st_mtim.tv_sec, 1200000000);
    // A single entry also shows that no temporary file stayed beside the copy.
    EXPECT_EQ(entries(folder), QStringList{"a b.txt"});
    EXPECT_TRUE(listener.messages.isEmpty());
}

TEST_F(FileOperationTest, CopyAndMoveReplaceAnExistingFile)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        // Each turn needs its own folders, since a move takes the source away and both verbs
        // overwrite the old file.
        TempDir local;
        const QString from = local.createFile("src/a.txt", "new");
        const QString folder = local.createDir("dst");
        local.createFile("dst/a.txt", "old");

        EXPECT_TRUE(run(move, from, folder));

        EXPECT_EQ(contents(folder + "/a.txt"), "new");
        // The only difference between the verbs: after a copy the source is still there, after a
        // move it is gone.
        EXPECT_EQ(QFileInfo::exists(from), !move);
        // The replaced file must not stay in the folder under some backup name.
        EXPECT_EQ(entries(folder), QStringList{"a.txt"});
        EXPECT_TRUE(listener.messages.isEmpty());
    }
}

TEST_F(FileOperationTest, MoveWithinOneFileSystemRenamesTheFile)
{
    const QString from = dir.createFile("src/a.txt", "content");
    const QString folder = dir.createDir("dst");
    // Read before the move, as the path no longer exists afterwards.
    const ino_t inode = statusOf(from).st_ino;

    EXPECT_TRUE(operation.move(LocalPath(from), LocalPath(folder)));

    EXPECT_FALSE(QFileInfo::exists(from));
    // A rename keeps the inode, while copying and deleting would give the file a new one. Together
    // with zero progress reports this shows that no data was copied.
    EXPECT_EQ(statusOf(folder + "/a.txt").st_ino, inode);
    EXPECT_EQ(listener.chunks, 0);
}

// Reaches one and the same file by four routes: its own folder, that folder with a trailing slash,
// a symbolic link to the folder, and another folder holding a hard link. Comparing path texts
// would recognise only the first.
TEST_F(FileOperationTest, OntoItselfChangesNothingAndSaysSo)
{
    const QString from = dir.createFile("own/a.txt", "content");
    const QString own = dir.path() + "/own";
    QFile::link(own, dir.filePath("link to own"));
    dir.createDir("hardlinked");
    // Two names for one inode. rename(2) does nothing and reports success when both names are
    // links to the same file, so without a check of its own a move would claim success with the
    // source still in place.
    ASSERT_EQ(::link(QFile::encodeName(from).constData(),
                     QFile::encodeName(dir.filePath("hardlinked/a.txt")).constData()),
              0);
    const ino_t inode = statusOf(from).st_ino;

    const QString folders[] = {own, own + "/", dir.filePath("link to own"),
                               dir.filePath("hardlinked")};
    // Nothing is rebuilt between the eight turns: a turn that damaged the file would show up at
    // once and in the turns after it.
    for (const bool move : {false, true}) {
        for (const QString &folder : folders) {
            SCOPED_TRACE((move ? "move into " : "copy into ") + folder.toStdString());
            listener.messages.clear();

            EXPECT_FALSE(run(move, from, folder));

            EXPECT_EQ(contents(from), "content");
            // Equal content is not enough, since a file rewritten from itself would have that too;
            // the same inode shows it was not replaced.
            EXPECT_EQ(statusOf(from).st_ino, inode);
            EXPECT_EQ(entries(own), QStringList{"a.txt"});
            ASSERT_EQ(listener.messages.size(), 1);
            // The folder is expected exactly as it was passed in, with its trailing slash or link
            // name, not in a resolved form.
            EXPECT_EQ(listener.messages[0],
                      QString("Не удалось %1 \"%2\" в \"%3\": исходный и конечный файл "
                              "совпадают, ничего не изменено")
                          .arg(move ? "переместить" : "скопировать", from, folder));
        }
    }
}

// Runs five refused cases with both verbs and checks every prepared file after each turn. As
// nothing may change, the ten turns share one set of files.
TEST_F(FileOperationTest, RefusalsAndFailuresKeepEveryFile)
{
    dir.createFile("src/a.txt", "new");
    dir.createDir("src/folder");
    dir.createFile("dst/a.txt", "old");
    dir.createDir("dst/folder/inside");
    dir.createFile("plain file", "plain");
    struct Case
    {
        const char *from;
        // A QString, unlike the other two fields, because one case carries a null character that
        // would end a C string.
        QString folder;
        const char *reason;
    };
    // In the last case the text up to the null character is "dst", a folder that exists and holds
    // a.txt. System calls stop reading there, so without a refusal the operation would work on
    // "dst" and replace the old file.
    const Case cases[] = {
        {"src/vanished.txt", "dst", "файл не найден"},
        {"src/a.txt", "missing", "папка не найдена"},
        {"src/a.txt", "plain file", "папка не найдена"},
        {"src/folder", "dst", "это папка"},
        {"src/a.txt", QString("dst") + QChar(u'\0') + "x", "недопустимое имя"},
    };
    for (const bool move : {false, true}) {
        for (const Case &c : cases) {
            const QString from = dir.filePath(c.from);
            const QString folder = dir.filePath(c.folder);
            SCOPED_TRACE((move ? "move " : "copy ") + from.toStdString());
            listener.messages.clear();

            EXPECT_FALSE(run(move, from, folder));

            // ASSERT rather than EXPECT, because the next check reads element 0 and would run past
            // an empty list.
            ASSERT_EQ(listener.messages.size(), 1);
            // One arg call with several values fills all places in a single pass, so a percent
            // sign with a digit inside a path would not be taken for a place.
            EXPECT_EQ(listener.messages[0], QString("Не удалось %1 \"%2\" в \"%3\": %4")
                                                .arg(move ? "переместить" : "скопировать", from,
                                                     folder, QString::fromUtf8(c.reason)));
            EXPECT_EQ(contents(dir.filePath("src/a.txt")), "new");
            EXPECT_EQ(contents(dir.filePath("dst/a.txt")), "old");
            EXPECT_EQ(contents(dir.filePath("plain file")), "plain");
            // Shows both that nothing was added and that the folder in the way of "src/folder" is
            // still there.
            EXPECT_EQ(entries(dir.filePath("dst")), (QStringList{"a.txt", "folder"}));
        }
    }
}

// The name is taken by a folder with content. Replacing it would lose a whole tree, so both verbs
// have to refuse and leave the source alone.
TEST_F(FileOperationTest, ADestinationFolderOfTheSameNameIsNotReplaced)
{
    const QString from = dir.createFile("src/same", "file");
    dir.createFile("dst/same/inside", "kept");

    for (const bool move : {false, true}) {
        EXPECT_FALSE(run(move, from, dir.filePath("dst")));
        EXPECT_EQ(contents(dir.filePath("dst/same/inside")), "kept");
        EXPECT_EQ(contents(from), "file");
    }
    // The list is not cleared in the loop: two messages mean one per verb. The wording is checked
    // on the copy's message, the first.
    EXPECT_EQ(listener.messages.size(), 2);
    EXPECT_TRUE(listener.messages[0].endsWith("в папке уже есть папка с таким именем"));
}

TEST_F(FileOperationTest, CancelledCopyLeavesTheDestinationAsItWas)
{
    const QString from = dir.createFile("src/big.bin", bigContent());
    const QString folder = dir.createDir("dst");
    dir.createFile("dst/big.bin", "old");
    // Goes on after 1 MiB and stops once the total reaches 2 MiB, hence exactly two chunks below.
    listener.onProgress = [](qint64 copied) { return copied < 2 * 1024 * 1024; };

    EXPECT_FALSE(operation.copy(LocalPath(from), LocalPath(folder)));

    EXPECT_EQ(listener.chunks, 2);
    EXPECT_TRUE(listener.finished);
    // Stopping at the user's wish is no error: the call returns failure but reports nothing.
    EXPECT_TRUE(listener.messages.isEmpty());
    // After 2 MiB were copied the old content is still whole, so the new data must not be written
    // over the existing file directly.
    EXPECT_EQ(contents(folder + "/big.bin"), "old");
    EXPECT_EQ(entries(folder), QStringList{"big.bin"});
    EXPECT_EQ(contents(from), bigContent());
}

TEST_F(FileOperationTest, LongCopyReportsProgressChunkByChunk)
{
    const QString from = dir.createFile("src/big.bin", bigContent());
    const QString folder = dir.createDir("dst");
    QList<qint64> seen;
    listener.onProgress = [&](qint64 copied) {
        seen << copied;
        return true;
    };

    EXPECT_TRUE(operation.copy(LocalPath(from), LocalPath(folder)));

    EXPECT_EQ(contents(folder + "/big.bin"), bigContent());
    // Also guards the next line, as last() must not be called on an empty list.
    ASSERT_EQ(seen.size(), 4);
    // The last value equals the whole size, which holds only for a running total; the last chunk
    // alone would give far less.
    EXPECT_EQ(seen.last(), bigContent().size());
}

TEST_F(FileOperationTest, RenameGivesTheNewNameInTheSameFolder)
{
    const QString from = dir.createFile("a.txt", "content");

    // The target is a full path, not a bare name; the operation itself has to see that the folder
    // is the same.
    EXPECT_TRUE(operation.rename(LocalPath(from), LocalPath(dir.filePath("Новое имя.txt"))));

    // Lists the whole temporary folder, where the trash would create "share", so it also shows
    // that a plain rename puts nothing there.
    EXPECT_EQ(entries(dir.path()), QStringList{"Новое имя.txt"});
    EXPECT_EQ(contents(dir.filePath("Новое имя.txt")), "content");
    EXPECT_TRUE(listener.messages.isEmpty());
}

// Nine targets that must be turned down before anything is touched; the file is expected under its
// old name after each.
TEST_F(FileOperationTest, RenameRefusalsChangeNothingAndSaySo)
{
    const QString from = dir.createFile("a.txt", "content");
    dir.createFile("b.txt", "other");
    dir.createDir("sub");
    dir.createFile("sub/c.txt", "inner");
    struct Case
    {
        QString to;
        const char *reason;
    };
    // A target below the file's own folder is treated as a name containing a slash, one elsewhere
    // as a change of folder. The first case matters because "sub" exists: rename(2) would simply
    // move the file there. It would also overwrite "b.txt" silently, so taken names need a check
    // beforehand. The file's own name counts as taken too.
    const Case cases[] = {
        {dir.filePath("sub/x.txt"), "имя не может содержать \"/\""},
        {dir.filePath("x") + QChar(u'\0') + "y", "имя не может содержать нулевой символ"},
        {dir.filePath("."), "недопустимое имя"},
        {dir.filePath(".."), "недопустимое имя"},
        {dir.path() + "/", "недопустимое имя"},
        {dir.filePath("b.txt"), "такое имя уже существует"},
        {dir.filePath("sub"), "такое имя уже существует"},
        {dir.filePath("a.txt"), "такое имя уже существует"},
        {"/elsewhere/x.txt", "новое имя должно быть в той же папке"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        listener.messages.clear();

        EXPECT_FALSE(operation.rename(LocalPath(from), LocalPath(c.to)));

        ASSERT_EQ(listener.messages.size(), 1);
        EXPECT_EQ(listener.messages[0], QString("Не удалось переименовать \"%1\" в \"%2\": %3")
                                            .arg(from, c.to, QString::fromUtf8(c.reason)));
        EXPECT_EQ(entries(dir.path()), (QStringList{"a.txt", "b.txt", "sub"}));
        EXPECT_EQ(contents(from), "content");
        EXPECT_EQ(contents(dir.filePath("b.txt")), "other");
        EXPECT_EQ(entries(dir.filePath("sub")), QStringList{"c.txt"});
    }
}

TEST_F(FileOperationTest, RenameOfAVanishedFileSaysSo)
{
    EXPECT_FALSE(
        operation.rename(LocalPath(dir.filePath("gone.txt")), LocalPath(dir.filePath("new.txt"))));

    ASSERT_EQ(listener.messages.size(), 1);
    // The colon and space in front tie the check to the complete reason.
    EXPECT_TRUE(listener.messages[0].endsWith(": файл не найден"));
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// The file is closed, and its buffer written out, when the function returns, so callers may read
// the path straight away.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Between two file systems a rename is impossible and the move has to copy and then delete, so the
// order of these two steps decides whether a failure loses data.
TEST_F(FileOperationTest, MoveAcrossFileSystemsRemovesTheSourceOnlyAfterTheCopy)
{
    const auto other = otherFileSystemDir(dir.path());
    if (!other)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString from = other->filePath("big.bin");
    ASSERT_TRUE(writeFile(from, bigContent()));
    ::chmod(QFile::encodeName(from).constData(), 0604);
    const QString folder = dir.createDir("dst");
    dir.createFile("dst/big.bin", "old");
    // Starts as true and, once false, stays false. With no progress call it would stay true
    // unproven, which is why the number of chunks is checked as well.
    bool sourceKeptWhileCopying = true;
    listener.onProgress = [&](qint64) {
        // Reads the whole source again at each chunk, so a source cut short while copying would be
        // noticed, not just a deleted one.
        sourceKeptWhileCopying = sourceKeptWhileCopying && contents(from) == bigContent();
        return true;
    };

    EXPECT_TRUE(operation.move(LocalPath(from), LocalPath(folder)));

    EXPECT_TRUE(sourceKeptWhileCopying);
    EXPECT_GT(listener.chunks, 0);
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(contents(folder + "/big.bin"), bigContent());
    EXPECT_EQ(statusOf(folder + "/big.bin").st_mode & 0777, 0604u);
    EXPECT_EQ(entries(folder), QStringList{"big.bin"});
    EXPECT_TRUE(listener.messages.isEmpty());
}

TEST_F(FileOperationTest, CancelledMoveAcrossFileSystemsKeepsBothSides)
{
    const auto other = otherFileSystemDir(dir.path());
    if (!other)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString from = other->filePath("big.bin");
    ASSERT_TRUE(writeFile(from, bigContent()));
    const QString folder = dir.createDir("dst");
    dir.createFile("dst/big.bin", "old");
    // Stops at the first report, when some data has been copied and the source must still be
    // complete.
    listener.onProgress = [](qint64) { return false; };

    EXPECT_FALSE(operation.move(LocalPath(from), LocalPath(folder)));

    EXPECT_EQ(contents(from), bigContent());
    EXPECT_EQ(contents(folder + "/big.bin"), "old");
    EXPECT_EQ(entries(folder), QStringList{"big.bin"});
    EXPECT_TRUE(listener.messages.isEmpty());
}

// The operation in a helper process, optionally as an unprivileged user: its exit code and
// what it reported.
struct HelperRun
{
    // Stays -1 when the helper did not finish; its own answers in these tests are 0, 1 and 2.
    int exitCode = -1;
    QString output;
};

// A process of its own is needed because a file size limit or a change of user would otherwise
// affect the whole test program.
HelperRun runHelper(const QStringList &arguments, bool asNobody)
{
    const QString helper = QStringLiteral(LISTAR_TEST_HELPERS_DIR "/file_operation_helper");
    QProcess process;
    // Root is not held back by permission bits. setpriv therefore changes user and group and drops
    // the additional groups, which could still grant access.
    if (asNobody)
        process.start("setpriv",
                      QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", helper} +
                          arguments);
    else
        process.start(helper, arguments);
    // False both after 30 seconds and when the program could not be started; the default result
    // then fails every comparison of the exit code.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

TEST_F(FileOperationTest, FailedWriteInTheMiddleOfACopyKeepsTheOldFile)
{
    const QString from = dir.createFile("src/big.bin", bigContent());
    const QString folder = dir.createDir("dst");
    dir.createFile("dst/big.bin", "old");

    // The order matters: the copy leaves the source in place for the move, which takes it away.
    for (const QString &verb : {QStringLiteral("copy"), QStringLiteral("move")}) {
        SCOPED_TRACE(verb.toStdString());
        // Within one file system a move is a rename and writes nothing, so only the copy
        // meets the limit.
        const HelperRun run = runHelper({"--max-file-size", "100000", verb, from, folder}, false);
        if (verb == "copy") {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.output, QString("Не удалось скопировать \"%1\" в \"%2\": файл "
                                          "слишком велик\n")
                                      .arg(from, folder));
            // The limit of 100000 bytes is hit long before the 3145745 bytes are through, so the
            // failure comes in the middle of writing and the old file must survive it.
            EXPECT_EQ(contents(folder + "/big.bin"), "old");
            EXPECT_EQ(contents(from), bigContent());
        } else {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(contents(folder + "/big.bin"), bigContent());
        }
        EXPECT_EQ(entries(folder), QStringList{"big.bin"});
    }
}

TEST_F(FileOperationTest, WithoutRightsNothingChanges)
{
    // Run by an ordinary user, the helper needs no switch, as the permission bits already apply.
    const bool asNobody = geteuid() == 0;
    if (asNobody && QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "running as root without setpriv";
    // The helper answers 2 to no arguments; anything else means the user cannot run it.
    if (asNobody && runHelper({}, true).exitCode != 2)
        GTEST_SKIP() << "the helper is out of the unprivileged user's reach";
    // The unprivileged user must reach the folders; only "locked" refuses changes.
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString from = dir.createFile("open/a.txt", "new");
    // Filled while still writable and only then set to 0555, which allows listing and reading but
    // no adding, renaming or removing of entries.
    const QString locked = dir.createDir("locked");
    dir.createFile("locked/a.txt", "old");
    dir.createFile("locked/b.txt", "locked content");
    // A strict umask could leave these files unreadable for the other user, and the cases would
    // then fail for a different reason than the folder's rights.
    for (const QString &file : {from, locked + "/a.txt", locked + "/b.txt"})
        ::chmod(QFile::encodeName(file).constData(), 0644);
    ::chmod(QFile::encodeName(dir.filePath("open")).constData(), 0777);
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    struct Case
    {
        QStringList arguments;
        QString message;
    };
    // Moving out of the locked folder fails although the target is open to everyone: taking an
    // entry away needs write permission on the folder that holds it.
    const Case cases[] = {
        {{"copy", from, locked},
         QString("Не удалось скопировать \"%1\" в \"%2\": нет доступа\n").arg(from, locked)},
        {{"move", from, locked},
         QString("Не удалось переместить \"%1\" в \"%2\": нет доступа\n").arg(from, locked)},
        {{"move", locked + "/b.txt", dir.filePath("open")},
         QString("Не удалось переместить \"%1\" в \"%2\": нет доступа\n")
             .arg(locked + "/b.txt", dir.filePath("open"))},
        {{"rename", locked + "/b.txt", locked + "/c.txt"},
         QString("Не удалось переименовать \"%1\" в \"%2\": нет доступа\n")
             .arg(locked + "/b.txt", locked + "/c.txt")},
    };
    // The checks inside are all EXPECT, so the loop runs to its end and the chmod after it is
    // reached. Without the write bit an ordinary user could not delete the files in the folder.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());

        const HelperRun run = runHelper(c.arguments, asNobody);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, c.message);
        EXPECT_EQ(contents(from), "new");
        EXPECT_EQ(contents(locked + "/a.txt"), "old");
        EXPECT_EQ(contents(locked + "/b.txt"), "locked content");
        EXPECT_EQ(entries(locked), (QStringList{"a.txt", "b.txt"}));
        EXPECT_EQ(entries(dir.filePath("open")), QStringList{"a.txt"});
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST(ErrorReasonTest, CommonErrorsAreNamedInRussianOthersInTheSystemsWords)
{
    // EACCES and EPERM share one text, since both mean to the user that access was denied.
    const std::pair<int, const char *> cases[] = {
        {EACCES, "нет доступа"},
        {EPERM, "нет доступа"},
        {ENOSPC, "нет места на диске"},
        {ENOENT, "файл не найден"},
        {EROFS, "файловая система только для чтения"},
        {EXDEV, "файлы находятся на разных файловых системах"},
        {EISDIR, "это папка"},
        {ENAMETOOLONG, "слишком длинное имя"},
    };
    for (const auto &[error, reason] : cases)
        EXPECT_EQ(errorReason(error), QString::fromUtf8(reason)) << error;
    // ENOTSOCK stands for the errors without a text of their own. The system's wording depends on
    // the locale, so it is asked for here instead of being written down.
    EXPECT_EQ(errorReason(ENOTSOCK), QString::fromLocal8Bit(std::strerror(ENOTSOCK)));
}

} // namespace
