// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileModesBind.h"
#include "support/Form1Fixture.h"

#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

// Checks how the window moves between folders: first the text rules that cut a path into parent,
// folder part and name, then the form itself. The form tests build a small tree on disk, start the
// form on a folder, move by button, drop, tree or a change on disk, and compare the tree, title,
// LastFolder, file list or indices with what the new folder should give. Tests that loop over
// cases keep one disk tree, so what a pass leaves behind matters to the next.
TEST(ParentPath, GoesOneLevelUp)
{
    // A trailing slash is not a level of its own: "/a/b/" gives "/a", the same as "/a/b". The root
    // and a bare name have no parent and give an empty text, while the doubled slash in "//a.htm"
    // comes back as a single "/".
    const struct
    {
        const char *path, *parent;
    } cases[] = {
        {"/a/b", "/a"}, {"/a", "/"},     {"/a/", "/"},     {"/", ""},
        {"", ""},       {"/a/b/", "/a"}, {"//a.htm", "/"}, {"/папка/файлы", "/папка"},
        {"name", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParentPath(LocalPath(QString::fromUtf8(c.path))).text(),
                  QString::fromUtf8(c.parent))
            << c.path;
}

// The folder part keeps its closing slash, unlike the result of ParentPath, so folder part and
// name join back into the full path. A name without a slash has an empty folder part.
TEST(PathText, FolderAndFileParts)
{
    EXPECT_EQ(LocalPath("/Web/page.htm").folderPart().text(), QStringLiteral("/Web/"));
    EXPECT_EQ(LocalPath("/Web/page.htm").fileName().text(), QStringLiteral("page.htm"));
    EXPECT_EQ(LocalPath("page.htm").folderPart().text(), QString());
}

// Folder a holds top.htm and the subfolder b, and b holds one.htm and two.htm. The different file
// counts, 1 and 2, let a test tell which of the two the list shows.
class Navigation : public Form1Fixture
{
protected:
    void SetUp() override
    {
        a = temp.createDir(QStringLiteral("a"));
        b = temp.createDir(QStringLiteral("a/b"));
        temp.createFile(QStringLiteral("a/b/one.htm"));
        temp.createFile(QStringLiteral("a/b/two.htm"));
        temp.createFile(QStringLiteral("a/top.htm"));
    }
    QString a, b;
};

TEST_F(Navigation, UpGoesToTheParentAndRefillsTheList)
{
    TForm1 &form = start(b);
    EXPECT_EQ(form.Browse->ListView1->count(), 2);
    form.Browse->ButTreeBack->click();
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), a);
    EXPECT_EQ(form.windowTitle(), a);
    EXPECT_EQ(form.Browse->LastFolder.text(), a);
    ASSERT_EQ(form.Browse->ListView1->count(), 1);
    EXPECT_EQ(form.Browse->ListView1->caption(0), QStringLiteral("top.htm"));
}

// The parent of "/" is an empty text, which goes to the title and LastFolder while the tree keeps
// its root. The second press starts from that empty LastFolder and must end in the same state.
TEST_F(Navigation, UpAtTheRootLeavesTheTreeAndEmptiesTheCaption)
{
    TForm1 &form = start(QStringLiteral("/"));
    for (int press = 0; press < 2; ++press) {
        form.Browse->ButTreeBack->click();
        EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), QStringLiteral("/"));
        EXPECT_EQ(form.Browse->LastFolder.text(), QString());
        EXPECT_EQ(form.windowTitle(), QString());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// One level below the root the parent is "/" and not empty, so here the title and LastFolder do
// get a text.
TEST_F(Navigation, UpFromATopFolderReachesTheRootFolder)
{
    TForm1 &form = start(QStringLiteral("/tmp"));
    form.Browse->ButTreeBack->click();
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), QStringLiteral("/"));
    EXPECT_EQ(form.Browse->LastFolder.text(), QStringLiteral("/"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("/"));
}

TEST_F(Navigation, HomeReturnsToTheDesktopOnlyWhenTheRootDiffers)
{
    TForm1 &form = start(b);
    form.Browse->SpeedButton14->click();
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), ShellTreeView::DesktopRoot.text());
    // The path is kept for comparison because the root's text would be the same even if the second
    // press had set the root again.
    const QString desktopPath = form.Browse->ShellTreeView1->path().text();
    form.Browse->SpeedButton14->click(); // same root: nothing happens
    EXPECT_EQ(form.Browse->ShellTreeView1->path().text(), desktopPath);
}

TEST_F(Navigation, DriveButtonRootsTheTreeAtItsCaption)
{
    TForm1 &form = start(b);
    form.Browse->SetupDriveButton(1, {a});
    form.Browse->DriveButtons[0]->click();
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), a);
    // The press goes by the caption the button has at that moment. A caption naming a folder that
    // does not exist gives one message and leaves the tree rooted where it was.
    form.Browse->DriveButtons[0]->setText(temp.filePath(QStringLiteral("gone")));
    form.Browse->DriveButtons[0]->click();
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), a);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(Navigation, DroppedFileRootsItsFolderAndDroppedFolderItself)
{
    TForm1 &form = start(temp.path());
    form.Browse->WMDropFiles(LocalPath(b + QStringLiteral("/one.htm")));
    // The root taken from a dropped file ends in a slash, as a folder part does; a dropped folder
    // becomes the root exactly as given.
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), b + '/');
    EXPECT_EQ(form.Browse->ListView1->count(), 2);
    form.Browse->WMDropFiles(LocalPath(a));
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), a);
}

TEST_F(Navigation, FolderChangeResetsTheIndices)
{
    TForm1 &form = start(b);
    form.Browse->ListView1->setItemIndex(1);
    form.Browse->ListView1Click(form.Browse->ListView1);
    EXPECT_EQ(form.Browse->OpenedIndex, 1);
    form.Browse->ShellTreeView1->setRoot(LocalPath(a));
    // Both numbers are rows of the old folder's list. Kept as 1, the opened index would point past
    // the end in a, which has a single file.
    EXPECT_EQ(form.Browse->OpenedIndex, -1);
    EXPECT_EQ(form.Browse->SelectedIndex, -1);
}

// The folder shown goes from disk while it is shown: the window goes to the nearest folder
// above it that is still there and says so, and the files there can be acted on. The folder
// made again under its name shows again in the tree and lists its new files.
TEST_F(Navigation, AVanishedFolderIsLeftForTheNearestOneThatIsThere)
{
    const QString dest = temp.createDir(QStringLiteral("dest"));
    const struct
    {
        const char *what;
        bool rootedAtB; // the tree's root is the folder that vanishes, not a folder above it
        bool renamed;   // renamed away instead of deleted
    } cases[] = {
        {"the root folder deleted", true, false},
        {"a selected subfolder deleted", false, false},
        {"the root folder renamed away", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what an earlier pass may have left: a non-empty "elsewhere" would make the rename
        // fail, and a top.htm already in dest would bring up the replace question and satisfy the
        // final check without any copy.
        QDir(temp.filePath(QStringLiteral("elsewhere"))).removeRecursively();
        QFile::remove(dest + QStringLiteral("/top.htm"));
        // From the second pass on, b also holds the three.htm made at the end of the pass before.
        // one.htm sorts ahead of it, so the check of row 0 holds in each pass.
        temp.createFile(QStringLiteral("a/b/one.htm"));
        TForm1 &form = start(c.rootedAtB ? b : a);
        if (!c.rootedAtB) {
            // Row 0 at the top level is the root a, and its row 0 is b, the one subfolder there.
            // Selecting it moves the path to b and leaves the root at a.
            const QModelIndex top = form.Browse->ShellTreeView1->model()->index(0, 0);
            form.Browse->ShellTreeView1->setCurrentIndex(
                form.Browse->ShellTreeView1->model()->index(0, 0, top));
        }
        ASSERT_EQ(form.Browse->ShellTreeView1->path().text(), b);
        ASSERT_EQ(form.Browse->ListView1->caption(0), QStringLiteral("one.htm"));

        if (c.renamed)
            ASSERT_TRUE(QDir().rename(b, temp.filePath(QStringLiteral("elsewhere"))));
        else
            ASSERT_TRUE(QDir(b).removeRecursively());

        // The loss of the folder is noticed through the event loop, so the test has to let events
        // run until the path has moved up to a.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return form.Browse->ShellTreeView1->path().text() == a; }));
        EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), a);
        EXPECT_EQ(form.windowTitle(), a);
        EXPECT_EQ(form.StatusPanel0->text(),
                  QStringLiteral("Папки \"%1\" больше нет, показана папка \"%2\"").arg(b, a));
        ASSERT_EQ(form.Browse->ListView1->count(), 1);
        // Copying top.htm shows that the refilled list works on the new folder and does not still
        // build paths from the lost one.
        form.Browse->ListView1->setItemIndex(0);
        form.Browse->ListView1Click(form.Browse->ListView1);
        dialogs.folderAnswers = {dest};
        form.Files->ButCopy->click();
        EXPECT_TRUE(QFile::exists(dest + QStringLiteral("/top.htm")));

        // Folder b is gone at this point, so this brings back the folder together with its new
        // file.
        temp.createFile(QStringLiteral("a/b/three.htm"));
        const QModelIndex top = form.Browse->ShellTreeView1->model()->index(0, 0);
        // With b as the one possible subfolder of a, a row count of 1 means the tree has picked it
        // up again; selecting it earlier would use an invalid index.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form.Browse->ShellTreeView1->model()->rowCount(top) == 1; }));
        form.Browse->ShellTreeView1->setCurrentIndex(
            form.Browse->ShellTreeView1->model()->index(0, 0, top));
        EXPECT_EQ(form.Browse->ShellTreeView1->path().text(), b);
        ASSERT_EQ(form.Browse->ListView1->count(), 1);
        EXPECT_EQ(form.Browse->ListView1->caption(0), QStringLiteral("three.htm"));
        EXPECT_EQ(dialogs.messages, QStringList());
    }
}

// A folder whose entries cannot be read lists nothing, and the status bar says why, whether
// the program starts on it or the user picks it in the tree.
TEST_F(Navigation, AFolderThatCannotBeReadSaysSoInTheStatusBar)
{
    const QString locked = temp.createDir(QStringLiteral("a/locked"));
    temp.createFile(QStringLiteral("a/locked/hidden.htm"));
    // An empty permission set takes away reading, writing and entering for everyone, the owner
    // included.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const FileModesBind modes;
    for (const bool startedOnIt : {true, false}) {
        SCOPED_TRACE(startedOnIt ? "started on it" : "picked in the tree");
        TForm1 &form = start(startedOnIt ? locked : a);
        if (!startedOnIt) {
            // Folder a now has two subfolders, b in row 0 and locked in row 1, hence the row 1
            // below.
            const QModelIndex top = form.Browse->ShellTreeView1->model()->index(0, 0);
            form.Browse->ShellTreeView1->setCurrentIndex(
                form.Browse->ShellTreeView1->model()->index(1, 0, top));
        }

        EXPECT_EQ(form.Browse->ShellTreeView1->path().text(), locked);
        EXPECT_EQ(form.Browse->ListView1->count(), 0);
        EXPECT_EQ(form.StatusPanel0->text(),
                  QStringLiteral("Папку \"%1\" не удалось прочитать: нет доступа").arg(locked));
        EXPECT_EQ(dialogs.messages, QStringList());
    }
    // The owner's rights come back at the end, because an ordinary user could not delete
    // hidden.htm, and with it the temporary tree, while the folder is closed.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
