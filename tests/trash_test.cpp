// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/Trash.h"
#include "support/FolderSnapshot.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary home whose trash takes the files of the folder "docs" beside it (both on the
// test's own file system).
class TrashTest : public ::testing::Test
{
protected:
    TempDir dir;
    QByteArray root = QFile::encodeName(dir.path());
    ScopedEnvironment dataHome{"XDG_DATA_HOME", root + "/share"};
    QByteArray trash = root + "/share/Trash";
    QByteArray docs = root + "/docs";

    // What a desktop's trash reads from the folders for `entry`: the info file beside the
    // file of the same name, its first line, the original path decoded from Path= and a
    // deletion date of a moment ago. Both parts are checked against `original`.
    void expectTheDesktopReads(const TrashEntry &entry, const QByteArray &original)
    {
        const QByteArray name = entry.trashedPath.mid(entry.trashedPath.lastIndexOf('/') + 1);
        EXPECT_EQ(entry.trashedPath, trash + "/files/" + name);
        EXPECT_EQ(entry.infoPath, trash + "/info/" + name + ".trashinfo");
        const QList<QByteArray> lines = fileContents(entry.infoPath).split('\n');
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], "[Trash Info]");
        ASSERT_TRUE(lines[1].startsWith("Path="));
        EXPECT_EQ(QByteArray::fromPercentEncoding(lines[1].mid(5)), original);
        // Only characters that need no escaping stand as they are.
        EXPECT_TRUE(QRegularExpression("^Path=[A-Za-z0-9%/._~-]+$")
                        .match(QString::fromLatin1(lines[1]))
                        .hasMatch())
            << lines[1].toStdString();
        ASSERT_TRUE(lines[2].startsWith("DeletionDate="));
        const QDateTime deleted = QDateTime::fromString(QString::fromLatin1(lines[2].mid(13)),
                                                        QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        ASSERT_TRUE(deleted.isValid()) << lines[2].toStdString();
        EXPECT_LE(qAbs(deleted.secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_EQ(lines[3], "");
    }
    // A desktop's restore: the file back to the path its info file names, the info removed.
    void restoreAsTheDesktopDoes(const TrashEntry &entry)
    {
        const QByteArray path = QByteArray::fromPercentEncoding(
            fileContents(entry.infoPath).split('\n').value(1).mid(5));
        ASSERT_EQ(::rename(entry.trashedPath.constData(), path.constData()), 0);
        ASSERT_EQ(::unlink(entry.infoPath.constData()), 0);
    }
    std::string trashSnapshot() const { return folderSnapshot(trash); }
    std::string emptyTrash() const { return "files folder 700\ninfo folder 700\n"; }
};

TEST_F(TrashTest, EveryNameGoesToTheTrashAndBackByteForByte)
{
    const QByteArray names[] = {
        "plain.txt",
        "отчёт 1 (копия).htm",
        "a%20b #?&+=;'\".txt",
        "\xcf\xf0\xe8\xe2\xe5\xf2.txt", // made on Windows in code page 1251, not UTF-8
        "line\nbreak",
        "-leading dash",
        ".hidden",
    };
    for (const QByteArray &name : names) {
        for (const bool byTheDesktop : {false, true}) {
            SCOPED_TRACE(name.toPercentEncoding().toStdString() +
                         (byTheDesktop ? ", restored by the desktop" : ", restored by us"));
            const QByteArray path = docs + "/sub/" + name;
            writeFile(path, "content of " + name);
            ::chmod(path.constData(), 0604);
            const std::string before = folderSnapshot(docs);
            QString reason;

            const std::optional<TrashEntry> entry = Trash::moveToTrash(path, reason);

            ASSERT_TRUE(entry) << reason.toStdString();
            EXPECT_FALSE(exists(path));
            EXPECT_EQ(entry->originalPath, path);
            expectTheDesktopReads(*entry, path);
            EXPECT_EQ(Trash::stateOf(*entry), Trash::EntryState::Intact);
            if (byTheDesktop) {
                restoreAsTheDesktopDoes(*entry);
            } else {
                EXPECT_TRUE(Trash::restore(*entry, reason)) << reason.toStdString();
            }
            EXPECT_EQ(folderSnapshot(docs), before);
            EXPECT_EQ(trashSnapshot(), emptyTrash());
            ::unlink(path.constData());
        }
    }
}

// Another program's entries, and a file in files/ that lost its info file, keep their names
// and contents; each new entry gets a name of its own.
TEST_F(TrashTest, EntriesOfOneNameEachGetTheirOwn)
{
    writeFile(trash + "/info/a.txt.trashinfo", "[Trash Info]\nPath=/elsewhere/a.txt\n");
    writeFile(trash + "/files/a.txt", "another program's");
    writeFile(trash + "/files/a.2.txt", "orphan");
    const std::string othersBefore = trashSnapshot();
    writeFile(docs + "/one/a.txt", "one");
    writeFile(docs + "/two/a.txt", "two");
    const std::string docsBefore = folderSnapshot(docs);
    QString reason;

    const auto first = Trash::moveToTrash(docs + "/one/a.txt", reason);
    const auto second = Trash::moveToTrash(docs + "/two/a.txt", reason);

    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->trashedPath, trash + "/files/a.3.txt");
    EXPECT_EQ(second->trashedPath, trash + "/files/a.4.txt");
    expectTheDesktopReads(*first, docs + "/one/a.txt");
    expectTheDesktopReads(*second, docs + "/two/a.txt");
    EXPECT_TRUE(Trash::restore(*second, reason));
    EXPECT_TRUE(Trash::restore(*first, reason));
    EXPECT_EQ(folderSnapshot(docs), docsBefore);
    EXPECT_EQ(trashSnapshot(), othersBefore);
}

// A name near the file system's limit is cut short in the trash (never inside a character),
// so its info file's name still fits; the info keeps the whole name.
TEST_F(TrashTest, ALongNameIsCutShortInTheTrashOnly)
{
    QByteArray name;
    for (int i = 0; i < 125; ++i)
        name += "я";
    name += ".htm";
    ASSERT_EQ(name.size(), 254);
    const QByteArray path = docs + '/' + name;
    writeFile(path, "long");
    QString reason;

    const auto entry = Trash::moveToTrash(path, reason);

    ASSERT_TRUE(entry) << reason.toStdString();
    const QByteArray trashedName = entry->trashedPath.mid(entry->trashedPath.lastIndexOf('/') + 1);
    EXPECT_LE(trashedName.size() + 10, NAME_MAX);
    EXPECT_TRUE(trashedName.endsWith(".htm"));
    EXPECT_TRUE(QString::fromUtf8(trashedName).toUtf8() == trashedName) << "a character was cut";
    expectTheDesktopReads(*entry, path);
    EXPECT_TRUE(Trash::restore(*entry, reason));
    EXPECT_TRUE(exists(path));
}

// A restore that cannot put the very file back where it was refuses and touches nothing.
TEST_F(TrashTest, RestoreRefusesWhatChangedAndLeavesEverythingAsItWas)
{
    const QByteArray path = docs + "/a.txt";
    const struct
    {
        const char *what;
        std::function<void(const TrashEntry &)> change;
        const char *reason;
    } cases[] = {
        {"info file gone", [](const TrashEntry &e) { ::unlink(e.infoPath.constData()); },
         "файла больше нет в корзине"},
        {"file gone from the trash",
         [](const TrashEntry &e) { ::unlink(e.trashedPath.constData()); },
         "файла больше нет в корзине"},
        {"info file rewritten by another entry",
         [](const TrashEntry &e) { writeFile(e.infoPath, "[Trash Info]\nPath=/other\n"); },
         "файла больше нет в корзине"},
        {"file changed in the trash",
         [](const TrashEntry &e) { writeFile(e.trashedPath, "changed"); },
         "файл в корзине изменился"},
        {"another file of the same contents in its place",
         [](const TrashEntry &e) {
             ::unlink(e.trashedPath.constData());
             writeFile(e.trashedPath, "content");
         },
         "файл в корзине изменился"},
        {"the old place taken", [&](const TrashEntry &) { writeFile(path, "new"); },
         "такое имя уже существует"},
        {"the old folder gone",
         [&](const TrashEntry &) { QDir(dir.filePath("docs")).removeRecursively(); },
         "файл не найден"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, "content");
        QString reason;
        const auto entry = Trash::moveToTrash(path, reason);
        ASSERT_TRUE(entry);
        c.change(*entry);
        const std::string before = folderSnapshot(root);

        EXPECT_FALSE(Trash::restore(*entry, reason));

        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(folderSnapshot(root), before);
        QDir(QFile::decodeName(trash)).removeRecursively();
        ::unlink(path.constData());
    }
}

// The old file of a replace: a second name in the trash while the file stays; taken out
// again, nothing is left behind.
TEST_F(TrashTest, ALinkInTheTrashKeepsTheFileAndIsDiscardedWithoutATrace)
{
    const QByteArray path = docs + "/a.txt";
    writeFile(path, "old");
    const std::string before = folderSnapshot(docs);
    QString reason;

    const auto entry = Trash::linkToTrash(path, reason);

    ASSERT_TRUE(entry) << reason.toStdString();
    struct stat original, trashed;
    ASSERT_EQ(::stat(path.constData(), &original), 0);
    ASSERT_EQ(::stat(entry->trashedPath.constData(), &trashed), 0);
    EXPECT_EQ(original.st_ino, trashed.st_ino);
    expectTheDesktopReads(*entry, path);
    Trash::discard(*entry);
    EXPECT_EQ(folderSnapshot(docs), before);
    EXPECT_EQ(trashSnapshot(), emptyTrash());
}

// A relative XDG_DATA_HOME is no valid setting: the trash is then the one in the home's
// ~/.local/share, as when it is not set.
TEST_F(TrashTest, ARelativeDataHomeIsIgnored)
{
    ScopedEnvironment relative("XDG_DATA_HOME", "share");
    ScopedEnvironment home("HOME", root + "/home");
    writeFile(docs + "/a.txt", "content");
    QString reason;

    const auto entry = Trash::moveToTrash(docs + "/a.txt", reason);

    ASSERT_TRUE(entry) << reason.toStdString();
    EXPECT_EQ(entry->trashedPath, root + "/home/.local/share/Trash/files/a.txt");
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("share")));
}

// The desktop's own trash tools list what the program trashed, with its old path, and put it
// back.
TEST_F(TrashTest, TheDesktopsTrashToolsListAndRestoreIt)
{
    const QString list = QStandardPaths::findExecutable("trash-list");
    const QString restore = QStandardPaths::findExecutable("trash-restore");
    if (list.isEmpty() || restore.isEmpty())
        GTEST_SKIP() << "trash-cli is not installed";
    const QByteArray path = docs + "/отчёт 1 %20#.txt";
    writeFile(path, "content");
    const std::string before = folderSnapshot(docs);
    QString reason;
    ASSERT_TRUE(Trash::moveToTrash(path, reason));
    QProcess tool;
    tool.setWorkingDirectory(QFile::decodeName(docs));

    tool.start(list, {});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString listed = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(listed.endsWith(' ' + QString::fromUtf8(path) + '\n')) << listed.toStdString();

    tool.start(restore, {});
    tool.write("0\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(folderSnapshot(docs), before) << tool.readAll().toStdString();
    EXPECT_EQ(trashSnapshot(), emptyTrash());
}

// On a file system of its own (a tmpfs in a private mount namespace, made by a helper), a
// file goes to the trash in that file system's top folder: $top/.Trash/$uid when the
// administrator made $top/.Trash sticky and it is no link, else $top/.Trash-$uid, which must be
// this user's own folder. Its info file names it relative to the top folder, and it comes back.
TEST(TopFolderTrash, FollowsTheRulesForSharedFileSystems)
{
    TempDir dir;
    ScopedEnvironment dataHome("XDG_DATA_HOME", QFile::encodeName(dir.filePath("share")));
    const QString volume = dir.createDir("volume");
    const QString uid = QString::number(::getuid());
    const QString ownTrash = ".Trash-" + uid;
    const QString fileInTrash = "/files/a.txt";
    const QString info = "[Trash Info]|Path=dir/a.txt|DeletionDate=";
    const struct
    {
        const char *what;
        QString setup;
        QString trash; // empty: refused
    } cases[] = {
        {"no .Trash", "true", ownTrash},
        {"sticky .Trash", "mkdir -m 1777 .Trash", ".Trash/" + uid},
        {"sticky .Trash with this user's folder",
         "mkdir -m 1777 .Trash && mkdir -m 700 .Trash/" + uid, ".Trash/" + uid},
        {".Trash not sticky", "mkdir -m 777 .Trash", ownTrash},
        {".Trash a link to a sticky folder", "mkdir -m 1777 shared && ln -s shared .Trash",
         ownTrash},
        {"own trash already there", "mkdir -m 700 " + ownTrash, ownTrash},
        {"own trash a link", "mkdir -m 700 elsewhere && ln -s elsewhere " + ownTrash, {}},
        {"own trash another user's",
         "mkdir -m 700 " + ownTrash + " && chown 65534 " + ownTrash,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess helper;
        helper.start(QStringLiteral(LISTAR_TEST_HELPERS_DIR "/trash_volume_helper"),
                     {volume, c.setup});
        ASSERT_TRUE(helper.waitForFinished(30000));
        if (helper.exitCode() == 3)
            GTEST_SKIP() << "no right to mount a file system here";
        ASSERT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(helper.readAllStandardOutput()).split('\n');

        if (c.trash.isEmpty()) {
            EXPECT_EQ(lines.value(0), "refused: корзина недоступна");
            EXPECT_TRUE(lines.contains("./dir/a.txt"));
            continue;
        }
        EXPECT_EQ(lines.value(0), "trash: " + c.trash);
        EXPECT_TRUE(lines.value(1).startsWith("info: " + info)) << lines.value(1).toStdString();
        const qsizetype afterTrashing = lines.indexOf("after trashing:");
        const qsizetype restored = lines.indexOf("restore: ok");
        ASSERT_GE(afterTrashing, 0);
        ASSERT_GT(restored, afterTrashing) << lines.join('\n').toStdString();
        const QStringList trashed = lines.mid(afterTrashing + 1, restored - afterTrashing - 1);
        EXPECT_TRUE(trashed.contains("./" + c.trash + fileInTrash));
        EXPECT_TRUE(trashed.contains("./" + c.trash + "/info/a.txt.trashinfo"));
        EXPECT_FALSE(trashed.contains("./dir/a.txt"));
        const QStringList after = lines.mid(restored + 2);
        EXPECT_TRUE(after.contains("./dir/a.txt"));
        EXPECT_FALSE(after.contains("./" + c.trash + fileInTrash));
        EXPECT_FALSE(after.contains("./" + c.trash + "/info/a.txt.trashinfo"));
    }
}

} // namespace
