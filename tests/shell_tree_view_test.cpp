// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ShellTreeView.h"
#include "folders/FolderReadAhead.h"
#include "support/TempDir.h"
#include "system/DesktopFolder.h"
#include "system/FixedVolumes.h"
#include "system/ListarError.h"
#include "ui/Resources.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// Checks a folder tree view against real temporary folders, and the mount-table code behind its
// list of volumes against literal records. Each tree test starts from a fresh fixture holding a
// temporary folder, a view and a spy on the view's changed signal. The tests move the root or the
// selection, or alter the disk, then read the outcome back through the model, the path, the root
// text and the signal count. Model rows load on demand, so children are read through a helper that
// fetches them first. The volume tests need no view: one feeds records to the filter, one feeds
// text to the parser, and one runs on the live machine.
const QString Computer = QStringLiteral("Компьютер");

// Lists the children of `index` as the view does when the node is expanded.
QStringList childNames(QAbstractItemModel *model, const QModelIndex &index)
{
    // rowCount() counts only rows already loaded, so a node that was not expanded yet could look
    // empty without this fetch. One fetch is expected to deliver the whole level.
    if (model->canFetchMore(index))
        model->fetchMore(index);
    QStringList names;
    for (int row = 0; row < model->rowCount(index); ++row)
        names.append(model->index(row, 0, index).data().toString());
    return names;
}

QModelIndex childNamed(QAbstractItemModel *model, const QModelIndex &index, const QString &name)
{
    // The match is exact, case included. Looking a child up also loads its whole level as a side
    // effect, and a missing name gives an invalid index rather than a failure.
    const int row = int(childNames(model, index).indexOf(name));
    return row < 0 ? QModelIndex() : model->index(row, 0, index);
}

QStringList sorted(QStringList names)
{
    // Plain code-unit order, the same in any locale. It serves the tests where the order of the
    // view is not the point.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    // The initializers save the old state before the body overwrites it. Only the pointer to the
    // name is kept, so the name must outlive the object; a string literal does.
    ScopedEnv(const char *name, const QString &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnv()
    {
        // qgetenv() gives an empty array both for an unset variable and for one set to nothing, so
        // the flag decides between restoring and removing.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

class ShellTreeViewTest : public ::testing::Test
{
protected:
    QString dir(const QString &relative) const { return tmp.createDir(relative); }
    QModelIndex top() const { return view.model()->index(0, 0); }
    QStringList topChildren() const { return childNames(view.model(), top()); }

    // The order of these three members matters: the spy needs a finished view to connect to, and
    // destruction runs backwards, so the view is gone before the folder object. Signals raised
    // while the view is constructed are not counted.
    TempDir tmp;
    ShellTreeView view;
    QSignalSpy spy{&view, &ShellTreeView::changed};
};

struct RootCase
{
    const char *name;
    // "$T" stands for the temporary folder; an empty `first` leaves the tree at the desktop.
    QString first;
    QString second;
    // True expects exactly one changed signal from the second setRoot(), false expects none.
    bool secondRebuilds;
    // The expected root text and path are separate because root() keeps the spelling it was given
    // while path() is normalized: "$T/b/" stays as it is in the root and becomes "$T/b" in the
    // path.
    QString root;
    QString path;
};

TEST_F(ShellTreeViewTest, RootPathAndChangedFollowTheRootText)
{
    // Folder names are compared with case, the desktop's name without. From the desktop,
    // "RFDESKTOP" is the same root, so nothing is signalled and the text stays "rfDesktop". From
    // "$T/a", "rfdesktop" is a real change and its own spelling is kept.
    const RootCase cases[] = {
        {"folder", "$T/a", "$T/b", true, "$T/b", "$T/b"},
        {"trailing slash kept in root, not in path", "$T/a", "$T/b/", true, "$T/b/", "$T/b"},
        {"same text", "$T/a", "$T/a", false, "$T/a", "$T/a"},
        {"other ASCII case: another folder", "$T/abc", "$T/ABC", true, "$T/ABC", "$T/ABC"},
        {"Cyrillic case differs", "$T/папка", "$T/ПАПКА", true, "$T/ПАПКА", "$T/ПАПКА"},
        {"file-system root", "$T/a", "/", true, "/", "/"},
        {"desktop in other case", "", "RFDESKTOP", false, "rfDesktop", ""},
        {"desktop from a folder", "$T/a", "rfdesktop", true, "rfdesktop", ""},
    };
    // The pairs differing only in case must be separate folders, so this test needs a
    // case-sensitive file system under the temporary folder.
    for (const char *name : {"a", "b", "abc", "ABC", "папка", "ПАПКА"})
        dir(QString::fromUtf8(name));
    const auto expand = [this](const QString &text) {
        return QString(text).replace(QStringLiteral("$T"), tmp.path());
    };
    for (const RootCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to the desktop gives each case the same start, whatever root the one before
        // it left.
        view.setRoot(ShellTreeView::DesktopRoot);
        if (!c.first.isEmpty())
            view.setRoot(LocalPath(expand(c.first)));
        // Drops the signals of the two preparing calls, so that the count below belongs to the
        // second root alone.
        spy.clear();
        view.setRoot(LocalPath(expand(c.second)));
        EXPECT_EQ(spy.count(), c.secondRebuilds ? 1 : 0);
        EXPECT_EQ(view.root().text(), expand(c.root));
        // The test looks at the unexpanded text, where folder cases begin with "$" or "/", so only
        // the desktop cases are skipped.
        if (c.root.startsWith(QLatin1String("rf")))
            continue; // the desktop's path is checked on its own
        EXPECT_EQ(view.path().text(), expand(c.path));
        EXPECT_EQ(view.currentIndex(), top());
        EXPECT_TRUE(view.isExpanded(top()));
    }
}

// A rejected root is not a silent no-op: the tree is rebuilt at the old root, changed is raised
// once, and the exception still reaches the caller.
TEST_F(ShellTreeViewTest, RejectedRootRebuildsThePreviousRootAndThrows)
{
    const QString previous = dir("prev");
    dir("prev/inner");
    const QString file = tmp.createFile("file.txt", "x");
    // The trailing slash shows that the old root text comes back letter for letter, while the path
    // appears without the slash.
    view.setRoot(LocalPath(previous + "/"));
    // Four ways to be refused: empty text, a relative path, a path that does not exist, and one
    // that exists but is a file.
    for (const QString &bad :
         {QString(), QStringLiteral("relative/prev"), tmp.filePath("missing"), file}) {
        SCOPED_TRACE(bad.toStdString());
        // Selecting a subfolder first makes the rebuild visible, because the selection must then
        // jump back to the top. The spy is cleared afterwards since selecting raises the signal
        // too.
        view.setCurrentIndex(childNamed(view.model(), top(), "inner"));
        ASSERT_EQ(view.path().text(), previous + "/inner");
        spy.clear();
        try {
            view.setRoot(LocalPath(bad));
            // Reached only if setRoot() returned normally.
            ADD_FAILURE() << "no error";
        } catch (const ListarError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Error setting path: \"%1\"").arg(bad));
        }
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(view.root().text(), previous + "/");
        EXPECT_EQ(view.path().text(), previous);
        EXPECT_EQ(view.currentIndex(), top());
        EXPECT_EQ(topChildren(), QStringList{"inner"});
    }
}

TEST_F(ShellTreeViewTest, DesktopHoldsHomeComputerAndItsOwnFolders)
{
    const QString home = dir("home");
    dir("home/Desktop/alpha");
    dir("home/Desktop/.beta");
    dir("home/inside");
    // HOME has to be replaced before the view is constructed. The fixture's own view was built
    // under the real HOME, hence the second one here.
    ScopedEnv env("HOME", home);
    ShellTreeView desktop;
    QAbstractItemModel *model = desktop.model();
    const QModelIndex top = model->index(0, 0);

    EXPECT_EQ(desktop.root(), ShellTreeView::DesktopRoot);
    EXPECT_EQ(desktop.path().text(), home + "/Desktop");
    const QStringList children = childNames(model, top);
    ASSERT_EQ(children.size(), 4);
    // The home folder, labelled with its last path component, and the computer hold the first two
    // places. The desktop's own folders follow and are sorted here because their order depends on
    // the locale.
    EXPECT_EQ(children.mid(0, 2), (QStringList{"home", Computer}));
    EXPECT_EQ(sorted(children.mid(2)), (QStringList{".beta", "alpha"}));

    desktop.setCurrentIndex(childNamed(model, top, "home"));
    EXPECT_EQ(desktop.path().text(), home);
    EXPECT_EQ(childNames(model, desktop.currentIndex()), (QStringList{"Desktop", "inside"}));

    QSignalSpy changed(&desktop, &ShellTreeView::changed);
    const QModelIndex computer = childNamed(model, top, Computer);
    desktop.setCurrentIndex(computer);
    EXPECT_EQ(changed.count(), 1);
    // The computer node has no folder behind it, so its path text is its label.
    EXPECT_EQ(desktop.path().text(), Computer);
    const QStringList volumes = childNames(model, computer);
    // The volumes depend on the machine, so the expectation comes from the same function instead
    // of a fixed list; only "/" is certain.
    EXPECT_EQ(volumes, fixedVolumeMountPoints());
    EXPECT_TRUE(volumes.contains("/"));
    desktop.setCurrentIndex(childNamed(model, computer, "/"));
    EXPECT_EQ(desktop.path().text(), "/");
}

// With no Desktop folder the top node's path falls back to the home folder. Its subfolder "inside"
// is still not listed beside the two fixed nodes, only below "home".
TEST_F(ShellTreeViewTest, DesktopWithoutItsFolderIsTheHomeFolder)
{
    const QString home = dir("home");
    dir("home/inside");
    ScopedEnv env("HOME", home);
    ShellTreeView desktop;
    EXPECT_EQ(desktop.path().text(), home);
    EXPECT_EQ(childNames(desktop.model(), desktop.model()->index(0, 0)),
              (QStringList{"home", Computer}));
}

TEST_F(ShellTreeViewTest, ShowsFoldersHiddenOnesAndFolderLinksButNoFiles)
{
    const QString root = dir("r");
    dir("r/visible");
    dir("r/.hidden");
    tmp.createFile("r/file.txt");
    tmp.createFile("r/.dotfile");
    // A link counts as what it points to: this one leads to a folder and is shown, the next leads
    // to a file and the last to nothing, so both are left out.
    QFile::link(root + "/visible", root + "/link");
    QFile::link(root + "/file.txt", root + "/filelink");
    QFile::link(root + "/missing", root + "/broken");
    view.setRoot(LocalPath(root));
    EXPECT_EQ(sorted(topChildren()), (QStringList{".hidden", "link", "visible"}));
}

TEST_F(ShellTreeViewTest, SortsByTheLocaleCollation)
{
    const QStringList names = {"b", "C", "a", "Ё", "е", "10", "9"};
    for (const QString &name : names)
        dir("s/" + name);
    QStringList expected = names;
    QCollator collator;
    // The expected order is computed with a default collator instead of being written out, since
    // the place of mixed case, Cyrillic and digits varies with the locale of the run.
    std::sort(expected.begin(), expected.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    view.setRoot(LocalPath(tmp.filePath("s")));
    EXPECT_EQ(topChildren(), expected);
}

TEST_F(ShellTreeViewTest, FolderThatCannotBeReadShowsNoChildren)
{
    dir("v/x/y");
    view.setRoot(LocalPath(tmp.filePath("v")));
    // This loads the top level only. The children of "x" are still unread when the folder is
    // deleted, so the fetch below meets a missing folder.
    const QModelIndex x = childNamed(view.model(), top(), "x");
    ASSERT_TRUE(QDir(tmp.filePath("v/x")).removeRecursively());
    EXPECT_EQ(childNames(view.model(), x), QStringList());
    // After the failed read the node must stop claiming children, or the view would go on offering
    // to expand it.
    EXPECT_FALSE(view.model()->hasChildren(x));

    // The root folder itself vanishes; a rejected root text then rebuilds the tree at it.
    ASSERT_TRUE(QDir(tmp.filePath("v")).removeRecursively());
    // The exception concerns the new text only. The previous root is rebuilt although its folder
    // is gone, and it ends up with its old path and no children.
    EXPECT_THROW(view.setRoot(LocalPath(tmp.filePath("missing"))), ListarError);
    EXPECT_EQ(view.path().text(), tmp.filePath("v"));
    EXPECT_EQ(topChildren(), QStringList());

    if (geteuid() == 0)
        return; // permissions do not stop root
    const QString locked = dir("locked");
    dir("locked/sub");
    // An empty permission set denies listing even to the owner. Unlike a missing folder, this one
    // is accepted as a root and merely looks empty.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    view.setRoot(LocalPath(locked));
    EXPECT_EQ(view.path().text(), locked);
    EXPECT_EQ(topChildren(), QStringList());
    // The owner needs these rights back before the folder and its "sub" can be deleted.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The link "up" inside "a" leads back to the root, so the tree has no end. Each level must be read
// only when expanded; reading ahead recursively would not finish.
TEST_F(ShellTreeViewTest, SymlinkLoopExpandsLevelByLevel)
{
    const QString root = dir("loop");
    dir("loop/a");
    QFile::link(root, root + "/a/up");
    view.setRoot(LocalPath(root));
    view.show();
    QModelIndex index = top();
    QString expectedPath = root;
    for (int level = 0; level < 12; ++level) {
        const QString name = level % 2 == 0 ? "a" : "up";
        index = childNamed(view.model(), index, name);
        ASSERT_TRUE(index.isValid()) << level;
        view.expand(index);
        // The count is read straight from the model, without the fetching helper, so it is the
        // view's own expansion that has to load the single child.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.model()->rowCount(index) == 1; }));
        expectedPath += "/" + name;
    }
    view.setCurrentIndex(index);
    // The path records the steps taken, "/a/up/a/up" and so on for twelve levels, and is not
    // resolved to the folder the links lead to.
    EXPECT_EQ(view.path().text(), expectedPath);
}

TEST_F(ShellTreeViewTest, ClicksSelectAndRaiseChanged)
{
    dir("c/one");
    dir("c/two");
    view.setRoot(LocalPath(tmp.filePath("c")));
    view.show();
    // The row's rectangle and the click are meaningful only once the window is on screen and laid
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The right button must select as the left one does. Each button gets its own folder, so each
    // click really moves the selection and raises the signal.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        const QString name = button == Qt::LeftButton ? "one" : "two";
        const QModelIndex index = childNamed(view.model(), top(), name);
        spy.clear();
        QTest::mouseClick(view.viewport(), button, {}, view.visualRect(index).center());
        EXPECT_EQ(spy.count(), 1) << name.toStdString();
        EXPECT_EQ(view.path().text(), tmp.filePath("c/" + name));
    }
}

TEST_F(ShellTreeViewTest, BurstOfChangesGivesOneRefreshOfTheSelectedFolder)
{
    const QString watched = dir("w");
    dir("w/kept/deep");
    view.setRoot(LocalPath(watched));
    const QModelIndex kept = childNamed(view.model(), top(), "kept");
    view.expand(kept);
    ASSERT_EQ(childNames(view.model(), kept), QStringList{"deep"});
    spy.clear();

    // No events are processed during this loop, so all five folders exist before the view can
    // react to the first.
    for (int i = 0; i < 5; ++i)
        dir(QStringLiteral("w/new%1").arg(i));
    // The first wait ends at the first signal; the second must run out its 600 ms in silence,
    // which shows that the changes were merged into one refresh.
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_FALSE(spy.wait(600));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(view.path().text(), watched);
    EXPECT_EQ(view.currentIndex(), top());
    EXPECT_EQ(topChildren(), (QStringList{"kept", "new0", "new1", "new2", "new3", "new4"}));
    // Kept nodes keep their place in the view.
    EXPECT_EQ(childNamed(view.model(), top(), "kept"), kept);
    // "kept" sorts before the new names and stays in row 0, so the index taken before the refresh
    // must still equal the fresh one, with its expansion intact.
    EXPECT_TRUE(view.isExpanded(kept));

    spy.clear();
    ASSERT_TRUE(QDir(tmp.filePath("w/new2")).removeRecursively());
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(topChildren(), (QStringList{"kept", "new0", "new1", "new3", "new4"}));
}

TEST_F(ShellTreeViewTest, OnlyTheSelectedFolderIsWatched)
{
    const QString watched = dir("w");
    dir("w/sub");
    view.setRoot(LocalPath(watched));
    view.setCurrentIndex(childNamed(view.model(), top(), "sub"));
    spy.clear();

    // The change is made in the parent of the selected folder, which was watched until the
    // selection moved to "sub".
    dir("w/elsewhere");
    EXPECT_FALSE(spy.wait(600));

    dir("w/sub/inside");
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(view.path().text(), watched + "/sub");
    EXPECT_EQ(childNames(view.model(), view.currentIndex()), QStringList{"inside"});
}

// The window reads (and watches) the tree's first folder on another thread while it builds
// its controls. The tree takes that reading, and a change made after it still shows.
TEST_F(ShellTreeViewTest, StartTakesTheFolderReadAheadAndItsWatch)
{
    const QString start = dir("start");
    dir("start/before");
    const LocalPath root(start + "/");
    FolderReadAhead ahead;
    // join() ends the reading thread before anything else touches the result, so the object is
    // handed over without being shared between running threads.
    std::thread([&] { ahead = FolderReadAhead(ShellTreeView::topFolder(root)); }).join();
    // Created after the reading but before start(). The tree must therefore show only "before" at
    // first, and learn of "after" through the watch it takes over.
    dir("start/after");

    // Constructing without a root lets the spy connect before start(), whose single signal is
    // counted below.
    ShellTreeView tree{ShellTreeView::Unrooted{}};
    QSignalSpy changed(&tree, &ShellTreeView::changed);
    tree.start(root, ahead);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tree.root(), root);
    EXPECT_EQ(tree.path().text(), start);
    EXPECT_EQ(childNames(tree.model(), tree.model()->index(0, 0)), QStringList{"before"});
    // start() has taken both the list and the watch, so asking for them again yields nothing.
    EXPECT_FALSE(ahead.takeSubfolders(LocalPath(start)));
    EXPECT_FALSE(ahead.takeWatch(LocalPath(start)));
    // Waiting runs the event loop, which delivers the change that had been pending since before
    // start().
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(childNames(tree.model(), tree.model()->index(0, 0)),
              (QStringList{"after", "before"}));
}

TEST_F(ShellTreeViewTest, StartReadsAnyOtherFolderItself)
{
    dir("a/x");
    dir("b/y");
    FolderReadAhead ahead(LocalPath(tmp.filePath("b")));
    ShellTreeView tree{ShellTreeView::Unrooted{}};
    tree.start(LocalPath(tmp.filePath("a")), ahead);
    EXPECT_EQ(childNames(tree.model(), tree.model()->index(0, 0)), QStringList{"x"});
    // The reading made for "b" does not match "a", so it must be left in place and not used up by
    // the tree.
    EXPECT_TRUE(ahead.takeSubfolders(LocalPath(tmp.filePath("b"))));

    // What the tree shows at its top, as start() looks it up in the reading.
    const struct
    {
        QString root;
        QString top;
    } cases[] = {
        {tmp.filePath("a") + "//", tmp.filePath("a")},
        {"/", "/"},
        {"rfDesktop", desktopFolder()},
        {tmp.filePath("missing"), desktopFolder()},
        {"relative", desktopFolder()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShellTreeView::topFolder(LocalPath(c.root)).text(), c.top)
            << c.root.toStdString();
}

// A folder's picture is the icon theme's where a theme is set and has one, the program's own
// otherwise.
TEST_F(ShellTreeViewTest, FolderPictureComesFromTheIconThemeOrTheProgram)
{
    const QString folder = dir("f");
    // The least an icon theme needs: a name and one scalable folder of pictures. Both themes share
    // it, but the second gets no picture files.
    const QString themeIndex = QStringLiteral("[Icon Theme]\nName=%1\nDirectories=places\n\n"
                                              "[places]\nSize=16\nType=Scalable\n");
    tmp.createFile("icons/with-folder/index.theme", themeIndex.arg("with-folder").toUtf8());
    tmp.createFile("icons/with-folder/places/folder.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
                   "<rect width=\"16\" height=\"16\" fill=\"#f00\"/></svg>");
    tmp.createFile("icons/without-folder/index.theme", themeIndex.arg("without-folder").toUtf8());
    // The theme name and search paths are global to the application, so they are saved here and
    // put back at the end for the tests that follow.
    const QString oldTheme = QIcon::themeName();
    const QStringList oldPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({tmp.filePath("icons")});
    const QImage own = programPicture(":/tree/folder.pixels").pixmap(16).toImage();

    const struct
    {
        const char *theme;
        bool themed;
    } cases[] = {{"with-folder", true}, {"without-folder", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.theme);
        // The theme is chosen before the tree is built, so each case takes its picture from a new
        // tree.
        QIcon::setThemeName(c.theme);
        ShellTreeView tree{LocalPath(folder)};
        const auto picture = tree.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.name() == "folder", c.themed);
        // For "with-folder" the name is "folder" and the pixels are the red square, unlike the
        // program's own; in the other two cases both checks turn round.
        EXPECT_EQ(picture.pixmap(16).toImage() == own, !c.themed);
    }
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
}

// Records are written as mount point, device, file system type, removable flag and, only where a
// part of the device is mounted, the folder within it.
struct VolumeCase
{
    const char *name;
    QList<VolumeRecord> volumes;
    QStringList mountPoints;
};

TEST(FixedVolumesTest, KeepsFixedBlockDevicesOnly)
{
    // The root is listed even with no record for it, and the result is sorted without repeats.
    // "/mediathek" stays because "/media" must match a whole path component. Of two whole mounts
    // of one disk the first record wins: "/mnt/b" is kept over "/mnt/a" although it sorts later. A
    // mount of a folder inside a disk is dropped, so "/srv/www" yields to "/data", which comes
    // after it.
    const VolumeCase cases[] = {
        {"nothing mounted: the root still counts", {}, {"/"}},
        {"container root on overlay", {{"/", "overlay", "overlay", false}}, {"/"}},
        {"fixed disks, sorted",
         {{"/mnt/data", "/dev/sdb1", "ext4", false},
          {"/home", "/dev/sda2", "ext4", false},
          {"/", "/dev/sda1", "ext4", false}},
         {"/", "/home", "/mnt/data"}},
        {"removable disk", {{"/mnt/stick", "/dev/sdc1", "vfat", true}}, {"/"}},
        {"mounted under /media and /run/media",
         {{"/media/usb", "/dev/sdc1", "vfat", false},
          {"/run/media/user/card", "/dev/mmcblk0p1", "exfat", false},
          {"/mediathek", "/dev/sdb1", "ext4", false}},
         {"/", "/mediathek"}},
        {"loop devices",
         {{"/snap/core/1", "/dev/loop0", "squashfs", false},
          {"/mnt/image", "/dev/loop1", "ext4", false}},
         {"/"}},
        {"memory and overlay file systems",
         {{"/tmp", "tmpfs", "tmpfs", false},
          {"/dev", "devtmpfs", "devtmpfs", false},
          {"/run/shm", "/dev/shm", "tmpfs", false},
          {"/merged", "/dev/sda3", "overlay", false}},
         {"/"}},
        {"network and virtual sources",
         {{"/net", "server:/export", "nfs", false}, {"/proc", "proc", "proc", false}},
         {"/"}},
        {"each mount point once",
         {{"/data", "/dev/sdb1", "ext4", false}, {"/data", "/dev/sdb1", "ext4", false}},
         {"/", "/data"}},
        {"NTFS through FUSE on a fixed disk",
         {{"/mnt/win", "/dev/nvme0n1p3", "fuseblk", false}},
         {"/", "/mnt/win"}},
        {"a folder of a listed disk bound elsewhere",
         {{"/", "/dev/vda", "ext4", false},
          {"/run/netns", "/dev/vda", "ext4", false, "/run/netns"},
          {"/srv/www", "/dev/sdb1", "ext4", false, "/www"},
          {"/data", "/dev/sdb1", "ext4", false}},
         {"/", "/data"}},
        {"a disk mounted twice whole: its first mount",
         {{"/mnt/b", "/dev/sdb1", "ext4", false}, {"/mnt/a", "/dev/sdb1", "ext4", false}},
         {"/", "/mnt/b"}},
        {"subvolumes of one disk",
         {{"/", "/dev/sda2", "btrfs", false, "/@"},
          {"/home", "/dev/sda2", "btrfs", false, "/@home"}},
         {"/"}},
    };
    for (const VolumeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fixedVolumeMountPoints(c.volumes), c.mountPoints);
    }
}

TEST(FixedVolumesTest, ReadsTheMountTable)
{
    struct Case
    {
        const char *name;
        QByteArray table;
        QList<VolumeRecord> volumes;
    };
    // The number of optional fields varies, so type and device are found after the lone "-". Names
    // carry octal escapes: "\040" is a space and "\134" a backslash, whereas "\9b" and "\04" lack
    // three octal digits and stay as written. The fourth field is the mounted folder within the
    // device. "/short" has no separator and "/cut" ends after the type, so both lines are skipped
    // and the one after them is still read.
    const Case cases[] = {
        {"no optional fields",
         "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n",
         {{"/", "/dev/sda1", "ext4", false}}},
        {"optional fields, no end of line",
         "30 22 8:2 / /home rw shared:1 master:2 - btrfs /dev/sda2 rw,subvol=/home",
         {{"/home", "/dev/sda2", "btrfs", false}}},
        {"escaped names",
         "31 22 8:3 / /mnt/my\\040disk\\134x rw - ntfs3 /dev/disk\\040a rw\n",
         {{"/mnt/my disk\\x", "/dev/disk a", "ntfs3", false}}},
        {"a backslash not followed by three octal digits stays",
         "32 22 8:4 / /mnt/a\\9b\\04 rw - ext4 /dev/sdb1 rw\n",
         {{"/mnt/a\\9b\\04", "/dev/sdb1", "ext4", false}}},
        {"a bind mount of a folder",
         "40 28 254:0 /run/netns /run/netns rw shared:5 - ext4 /dev/vda rw\n"
         "41 28 254:0 /my\\040folder /mnt/x rw - ext4 /dev/vda rw\n",
         {{"/run/netns", "/dev/vda", "ext4", false, "/run/netns"},
          {"/mnt/x", "/dev/vda", "ext4", false, "/my folder"}}},
        {"lines not in the form are skipped",
         "\n33 22 8:5 / /short rw\n34 22 0:6 / /cut rw - proc\n"
         "35 22 0:7 / /proc rw,nosuid - proc proc rw\n",
         {{"/proc", "proc", "proc", false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<VolumeRecord> volumes = volumesInMountInfo(c.table);
        // Stops this test on a mismatch, because the loop indexes the expected list by the same
        // position.
        ASSERT_EQ(volumes.size(), c.volumes.size());
        for (qsizetype i = 0; i < volumes.size(); ++i) {
            EXPECT_EQ(volumes[i].mountPoint, c.volumes[i].mountPoint);
            EXPECT_EQ(volumes[i].device, c.volumes[i].device);
            EXPECT_EQ(volumes[i].fsType, c.volumes[i].fsType);
            EXPECT_EQ(volumes[i].root, c.volumes[i].root);
            // The table has no field for this, so the parser leaves the flag false.
            EXPECT_FALSE(volumes[i].removable);
        }
    }
}

// Sorting and removing repeats must change nothing, which checks the order and uniqueness of the
// real list without knowing the machine's disks.
TEST(FixedVolumesTest, ThisMachineHasTheRootFolder)
{
    const QStringList mountPoints = fixedVolumeMountPoints();
    EXPECT_TRUE(mountPoints.contains("/"));
    QStringList expected = mountPoints;
    expected.sort();
    expected.removeDuplicates();
    EXPECT_EQ(mountPoints, expected);
}

} // namespace
