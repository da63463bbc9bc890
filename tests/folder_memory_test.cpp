// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"
#include "support/QtPrinters.h"

#include "browse/FileListView.h"
#include "browse/ShellTreeView.h"
#include "tabs/PageControl.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

constexpr int Page = 0;    // picture of a web page (.htm)
constexpr int Archive = 1; // picture of a web archive (.mht)
// Given to a clicked row once another row is clicked.
constexpr int Viewed = 12;
// Marks the row clicked last; its index is kept in OpenedIndex as well, and the two are saved
// separately.
constexpr int Current = 13;

// Slots are numbered 0 for tabs 1 to 3 and 4 to 7 for the tabs of those numbers. These are not
// array positions, so the arrays are read through this conversion, except for slot 0, which sits
// at index 0.
int slotAt(int slot)
{
    return FolderMemory::slotPosition(slot);
}

} // namespace

// The main window shown offscreen on real folders, driven by presses on its tab strip
// and clicks on its list rows and tree nodes.
class FolderMemoryTest : public Form1Fixture
{
protected:
    // A folder of `count` pages named p000.htm, p001.mht, p002.htm, ... (types alternate,
    // so the refill's pictures tell rows apart from marks).
    QString folderOfPages(const QString &name, int count)
    {
        const QString folder = temp.createDir(name);
        // The numbers are padded to three digits so that sorting by name gives row i the page i;
        // odd numbers become .mht, for example row 3 is p003.mht.
        for (int i = 0; i < count; ++i)
            temp.createFile(name + QStringLiteral("/p%1.%2")
                                       .arg(i, 3, 10, QLatin1Char('0'))
                                       .arg(i % 2 ? QStringLiteral("mht") : QStringLiteral("htm")));
        return folder;
    }

    void startIn(const QString &folder, bool remember = true)
    {
        start(folder);
        form->TabFolders->RememberTabFolders = remember;
        form->resize(1000, 700);
        form->show();
        // Clicks are aimed at positions on the screen, so the window must be laid out first. A
        // failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Pages count from 0, tabs from 1: pressTab(4) presses tab 5 and leads to slot 5, while pages
    // 0 to 2 all lead to slot 0. A real press is sent because the exchange of folders hangs on the
    // mouse, not on the change of page.
    void pressTab(int page, Qt::MouseButton button = Qt::LeftButton)
    {
        QTabBar *bar = form->Tabs->PageControl1->tabBar();
        QTest::mouseClick(bar, button, {}, bar->tabRect(page).center());
    }

    void clickRow(int row)
    {
        const QModelIndex index = form->Browse->ListView1->model()->index(row, 0);
        // Brings the row into view first; otherwise its rectangle could lie outside the viewport
        // and the click would miss, as with row 120 of 150.
        form->Browse->ListView1->scrollTo(index);
        QTest::mouseClick(form->Browse->ListView1->viewport(), Qt::LeftButton, {},
                          form->Browse->ListView1->visualRect(index).center());
    }

    // Selects the folder `path`, a child of the tree's top node, with the mouse.
    void clickTreeChild(const QString &path)
    {
        ShellTreeView &tree = *form->Browse->ShellTreeView1;
        const QModelIndex top = tree.model()->index(0, 0);
        for (int row = 0; row < tree.model()->rowCount(top); ++row) {
            const QModelIndex child = tree.model()->index(row, 0, top);
            // Nodes are found by the text they display. For a name without slashes fileName()
            // returns the name itself, so virtual nodes are found in the same way.
            if (child.data().toString() == QFileInfo(path).fileName()) {
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                                  tree.visualRect(child).center());
                // Confirms that the click really selected the node. Only the selected path
                // changes; the root of the tree stays, unlike with moveTreeTo.
                ASSERT_EQ(tree.path().text(), path);
                return;
            }
        }
        FAIL() << "no node for " << path.toStdString();
    }

    // The user takes the tree to another folder, as a drop or a bookmark does.
    void moveTreeTo(const QString &folder)
    {
        form->Browse->ShellTreeView1->setRoot(LocalPath(folder));
    }

    // Reads the pictures row by row, so one comparison covers both the number of rows and their
    // marks.
    QList<int> pictures() const
    {
        QList<int> images;
        for (int row = 0; row < form->Browse->ListView1->count(); ++row)
            images << form->Browse->ListView1->imageIndex(row);
        return images;
    }
};

// With remembering off, tabs change pages and nothing else: the tree, the marks and the slots stay
// as they were.
TEST_F(FolderMemoryTest, OptionOffPressesChangeNothing)
{
    const QString start = folderOfPages(QStringLiteral("start"), 4);
    const QString other = folderOfPages(QStringLiteral("other"), 2);
    startIn(start, false);
    clickRow(1);
    moveTreeTo(other);
    clickRow(0);
    const QList<int> before = pictures();
    // Created after the preparations, so only changes caused by the presses are counted.
    QSignalSpy treeChanges(form->Browse->ShellTreeView1, &ShellTreeView::changed);

    for (int page : {4, 1, 6, 3})
        pressTab(page);
    pressTab(0, Qt::RightButton);

    EXPECT_EQ(form->Tabs->PageControl1->currentIndex(), 3);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), other);
    EXPECT_EQ(treeChanges.count(), 0);
    EXPECT_EQ(pictures(), before);
    EXPECT_EQ(form->Browse->OpenedIndex, 0);
    EXPECT_EQ(form->TabFolders->ActiveSlot, 0);
    // The slot still has the folder from the start although the tree has moved on, because no
    // press saved anything.
    EXPECT_EQ(form->TabFolders->SlotFolder[0].text(), start);
    for (int slot : {4, 5, 6, 7})
        EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(slot)].text(), QString()) << "slot " << slot;
}

// The first press with remembering on does two things: it saves the folder now shown for the slot
// being left, and it gives slots 4 to 7 the folder the window started with, not the one shown now.
TEST_F(FolderMemoryTest, FirstPressHandsTheStartFolderToTabsFourToSeven)
{
    const QString start = folderOfPages(QStringLiteral("start"), 3);
    const QString moved = folderOfPages(QStringLiteral("moved"), 2);
    startIn(start);
    moveTreeTo(moved);
    clickRow(1);
    ASSERT_EQ(pictures(), (QList<int>{Page, Current}));

    pressTab(4);

    for (int slot : {4, 5, 6, 7})
        EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(slot)].text(), start) << "slot " << slot;
    EXPECT_EQ(form->TabFolders->SlotFolder[0].text(), moved);
    // Entries 0 to 99 hold the pictures of the rows, entry 100 the index of the current row.
    const FolderMemory::Marks &snapshot = form->TabFolders->SlotMarks[0];
    EXPECT_EQ(QList<int>({snapshot[0], snapshot[1], snapshot[100]}),
              (QList<int>{Page, Current, 1}));
    EXPECT_EQ(form->TabFolders->ActiveSlot, 5);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), start);
    // Tab 5 was never left, so it has no marks to give back: the refill's pictures stay.
    EXPECT_EQ(pictures(), (QList<int>{Page, Archive, Page}));
    EXPECT_EQ(form->Browse->OpenedIndex, -1);
}

TEST_F(FolderMemoryTest, VirtualFolderLeavesTheSlotItsFolderButSavesTheMarks)
{
    // An empty text starts the window on the desktop.
    startIn(QString()); // the desktop
    const QString desktop = form->TabFolders->SlotFolder[0].text();
    clickTreeChild(QStringLiteral("Компьютер"));
    form->Browse->OpenedIndex = 3; // on whatever the list kept from the desktop

    pressTab(4);

    // The selected node is no folder on disk, so the slot keeps the last real one, whereas the
    // marks are saved regardless.
    EXPECT_EQ(form->TabFolders->SlotFolder[0].text(), desktop);
    EXPECT_EQ(form->TabFolders->SlotMarks[0][100], 3);
    EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(5)].text(), desktop);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), desktop);
}

TEST_F(FolderMemoryTest, EachSlotGetsItsFolderAndMarksBack)
{
    const QString first = folderOfPages(QStringLiteral("first"), 6);
    const QString fourth = folderOfPages(QStringLiteral("fourth"), 4);
    startIn(first);
    clickRow(1);
    clickRow(3);
    // Row 1 was clicked first and became a viewed one when row 3 was clicked; rows 0, 2, 4 and 5
    // keep the picture of their type.
    const QList<int> firstMarks = {Page, Viewed, Page, Current, Page, Archive};
    ASSERT_EQ(pictures(), firstMarks);

    pressTab(3);
    moveTreeTo(fourth);
    clickRow(2);
    const QList<int> fourthMarks = {Page, Archive, Current, Archive};
    ASSERT_EQ(pictures(), fourthMarks);

    const struct
    {
        int page;
        QString folder;
        QList<int> marks;
        int opened;
    } visits[] = {
        {0, first, firstMarks, 3}, {3, fourth, fourthMarks, 2}, {1, first, firstMarks, 3}};
    // Each press also saves the slot it leaves, so the record has to survive repeated saving and
    // restoring. Page 1 is visited last to show that it shares the slot of page 0.
    for (const auto &visit : visits) {
        SCOPED_TRACE(visit.page + 1);
        pressTab(visit.page);
        EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), visit.folder);
        EXPECT_EQ(pictures(), visit.marks);
        EXPECT_EQ(form->Browse->OpenedIndex, visit.opened);
    }

    // The restored current row is the one the next click turns into a viewed one.
    clickRow(0);
    // Row 3 turned from current to viewed, which works only if OpenedIndex was restored along with
    // the pictures.
    EXPECT_EQ(pictures(), (QList<int>{Current, Viewed, Page, Viewed, Page, Archive}));
}

TEST_F(FolderMemoryTest, OnlyTheFirstHundredRowsAreRemembered)
{
    const QString many = folderOfPages(QStringLiteral("many"), 150);
    const QString other = folderOfPages(QStringLiteral("other"), 1);
    startIn(many);
    for (int row : {98, 99, 100, 120})
        clickRow(row);
    ASSERT_EQ(pictures().mid(98, 3), (QList<int>{Viewed, Viewed, Viewed}));

    pressTab(4);
    // Needed to make the list load again on return: slot 5 has just received the same start
    // folder, and with the tree unmoved the rows would keep their pictures without any restoring.
    moveTreeTo(other);
    pressTab(0);

    QList<int> expected;
    for (int row = 0; row < 150; ++row)
        expected << (row % 2 ? Archive : Page);
    // Row 99 is the last one with an entry. Rows 100 and 120 were clicked too but come back with
    // the picture of their type.
    expected[98] = Viewed;
    expected[99] = Viewed;
    EXPECT_EQ(pictures(), expected);
    // The current row has an entry of its own, so index 120 survives although the picture of that
    // row does not.
    EXPECT_EQ(form->Browse->OpenedIndex, 120);
}

TEST_F(FolderMemoryTest, RecordKeepsEntriesBeyondAShorterList)
{
    const QString first = folderOfPages(QStringLiteral("first"), 6);
    const QString other = folderOfPages(QStringLiteral("other"), 1);
    startIn(first);
    clickRow(4);
    clickRow(5);
    pressTab(4);
    moveTreeTo(other);
    // On the first use tab 5 is already shown, so its press leaves slot 0 untouched; on the second
    // it leaves tab 1 and saves slot 0 again, now with four rows.
    const auto awayAndBack = [&](const std::function<void()> &whileAway) {
        pressTab(4);
        whileAway();
        pressTab(0);
    };

    // Fewer rows than saved: only the rows present get their entries.
    awayAndBack([&] {
        QFile::remove(first + QStringLiteral("/p004.htm"));
        QFile::remove(first + QStringLiteral("/p005.mht"));
    });
    EXPECT_EQ(pictures(), (QList<int>{Page, Archive, Page, Archive}));
    // Taken over as saved, without regard to the list having only rows 0 to 3 now.
    EXPECT_EQ(form->Browse->OpenedIndex, 5);
    clickRow(0);

    // More rows than that last save wrote: the extra rows get the entries of the save before.
    awayAndBack([&] {
        temp.createFile(QStringLiteral("first/p004.htm"));
        temp.createFile(QStringLiteral("first/p005.mht"));
    });
    // The second save wrote entries 0 to 3 only. Entries 4 and 5 still come from the first, so row
    // 5 shows as current beside row 0, while OpenedIndex names row 0.
    EXPECT_EQ(pictures(), (QList<int>{Current, Archive, Page, Archive, Viewed, Current}));
    EXPECT_EQ(form->Browse->OpenedIndex, 0);
}

TEST_F(FolderMemoryTest, RecordHoldsTheLowEightBitsOfEachPictureAndTheCurrentRow)
{
    const QString folder = folderOfPages(QStringLiteral("folder"), 3);
    startIn(folder);
    // Only one byte is stored: -1 becomes 255 and is read back as -1, so a real 255 is lost the
    // same way. 300 becomes 300 - 256 = 44.
    const struct
    {
        int opened;
        int restored;
    } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {254, 254}, {255, -1}, {300, 44}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opened);
        FolderMemory::Marks marks{};
        form->Browse->OpenedIndex = c.opened;
        form->TabFolders->SaveSlotMarks(marks);
        EXPECT_EQ(marks[100], uint8_t(c.opened));
        // A value that is in none of the cases, so the restore cannot pass by leaving the index
        // alone.
        form->Browse->OpenedIndex = 7;
        form->TabFolders->RestoreSlotMarks(marks);
        EXPECT_EQ(form->Browse->OpenedIndex, c.restored);
    }

    form->Browse->ListView1->setImageIndex(1, -1);
    FolderMemory::Marks marks;
    // The value 7 matches no picture used here and so reveals which entries the save left
    // untouched.
    marks.fill(7);
    form->TabFolders->SaveSlotMarks(marks);
    EXPECT_EQ(QList<int>({marks[0], marks[1], marks[2], marks[3], marks[99]}),
              (QList<int>{Page, 255, Page, 7, 7}));
    form->TabFolders->RestoreSlotMarks(marks);
    // The picture -1 went through the byte 255 and must come back as -1, not as 255.
    EXPECT_EQ(pictures(), (QList<int>{Page, -1, Page}));
}

TEST_F(FolderMemoryTest, SaveWritesOneEntryPerRowUpToTheListsLength)
{
    // An empty list writes no picture entry at all, but the current row is still written, as 255
    // for none.
    const struct
    {
        int rows;
        QList<int> firstEntries; // bytes 0 to 2
    } cases[] = {{0, {7, 7, 7}}, {1, {Page, 7, 7}}, {3, {Page, Archive, Page}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        startIn(folderOfPages(QStringLiteral("rows%1").arg(c.rows), c.rows));
        FolderMemory::Marks marks;
        marks.fill(7);
        form->TabFolders->SaveSlotMarks(marks);
        EXPECT_EQ(QList<int>({marks[0], marks[1], marks[2]}), c.firstEntries);
        // Untouched even in the largest case, whose three rows fill entries 0 to 2.
        EXPECT_EQ(marks[3], 7);
        EXPECT_EQ(marks[100], 255);
    }
}

// Whether the tree has to move is decided by its root, not by the selected path. Here the root is
// still the start folder, so the tree and the list stay on the subfolder.
TEST_F(FolderMemoryTest, SameFolderInTwoSlotsLeavesTheTreeAndLaysTheMarksOver)
{
    const QString start = folderOfPages(QStringLiteral("start"), 3);
    const QString sub = folderOfPages(QStringLiteral("start/sub"), 3);
    startIn(start);
    clickRow(2);
    pressTab(5);
    clickTreeChild(sub);
    clickRow(0);
    QSignalSpy treeChanges(form->Browse->ShellTreeView1, &ShellTreeView::changed);

    pressTab(2);

    EXPECT_EQ(treeChanges.count(), 0);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), start);
    EXPECT_EQ(form->Browse->ShellTreeView1->path().text(), sub);
    // The slot being left takes the selected subfolder, although the root is a different folder.
    EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(6)].text(), sub);
    EXPECT_EQ(form->TabFolders->ActiveSlot, 0);
    // The rows are still those of the subfolder, with the start folder's marks on them.
    EXPECT_EQ(form->Browse->ListView1->caption(0), QStringLiteral("p000.htm"));
    EXPECT_EQ(pictures(), (QList<int>{Page, Archive, Current}));
    EXPECT_EQ(form->Browse->OpenedIndex, 2);
}

TEST_F(FolderMemoryTest, NeverSavedSlotOnTheFolderShownKeepsTheCurrentRow)
{
    // Unlike a press that moves the tree, this one refills nothing, so the current row must not be
    // reset either.
    const QString start = folderOfPages(QStringLiteral("start"), 3);
    startIn(start);
    clickRow(1);
    pressTab(4); // tab 5's slot takes the start folder, the tree's own: no refill
    EXPECT_EQ(pictures(), (QList<int>{Page, Current, Page}));
    EXPECT_EQ(form->Browse->OpenedIndex, 1);
    clickRow(2); // so the arrow moves on and leaves a star, not a second arrow
    EXPECT_EQ(pictures(), (QList<int>{Page, Viewed, Current}));
}

TEST_F(FolderMemoryTest, PressThatSwitchesNoSlotSavesAndRestoresAtOnce)
{
    const struct
    {
        const char *what;
        int page;
        Qt::MouseButton button;
    } cases[] = {{"left press on the tab shown", 5, Qt::LeftButton},
                 {"right click on the tab shown", 5, Qt::RightButton},
                 {"right click on another tab", 1, Qt::RightButton}};
    // The case's text serves as a folder name too, giving each turn its own folders.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString start = folderOfPages(QStringLiteral("%1/start").arg(c.what), 2);
        const QString sub = folderOfPages(QStringLiteral("%1/start/sub").arg(c.what), 4);
        startIn(start);
        pressTab(5);
        clickTreeChild(sub);
        clickRow(1);
        clickRow(3);
        const QList<int> marks = pictures();

        pressTab(c.page, c.button);

        EXPECT_EQ(form->Tabs->PageControl1->currentIndex(), 5);
        // A right click on another tab does not change the page, so the exchange concerns the slot
        // of the page shown, not that of the tab clicked.
        EXPECT_EQ(form->TabFolders->ActiveSlot, 6);
        EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(6)].text(), sub);
        // The slot's folder was the selected subfolder, so the tree is rooted there now.
        EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), sub);
        // The tree moved to a new root and the list was filled again, so these marks come from the
        // record just saved.
        EXPECT_EQ(pictures(), marks);
        EXPECT_EQ(form->Browse->OpenedIndex, 3);
    }
}

TEST_F(FolderMemoryTest, TabsOneToThreeShareOneSlot)
{
    const QString start = folderOfPages(QStringLiteral("start"), 4);
    const QString other = folderOfPages(QStringLiteral("other"), 2);
    startIn(start);
    clickRow(0);
    clickRow(2);
    const QList<int> marks = pictures();
    QSignalSpy treeChanges(form->Browse->ShellTreeView1, &ShellTreeView::changed);

    // Saves and restores slot 0 three times in a row, which must neither move the tree nor wear
    // the marks down.
    for (int page : {1, 2, 0}) {
        pressTab(page);
        EXPECT_EQ(form->TabFolders->ActiveSlot, 0);
        EXPECT_EQ(pictures(), marks);
        EXPECT_EQ(form->Browse->OpenedIndex, 2);
    }
    EXPECT_EQ(treeChanges.count(), 0);

    // Slot 7 with another folder forces a real exchange, so the last press has to bring both the
    // folder and the marks back.
    pressTab(6);
    moveTreeTo(other);
    pressTab(2);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), start);
    EXPECT_EQ(pictures(), marks);
    EXPECT_EQ(form->Browse->OpenedIndex, 2);
    EXPECT_EQ(form->TabFolders->SlotFolder[0].text(), start);
}

TEST_F(FolderMemoryTest, KeyboardSwitchMakesNoExchange)
{
    const QString start = folderOfPages(QStringLiteral("start"), 2);
    const QString other = folderOfPages(QStringLiteral("other"), 3);
    startIn(start);
    pressTab(4);
    moveTreeTo(other);
    clickRow(1);
    QSignalSpy treeChanges(form->Browse->ShellTreeView1, &ShellTreeView::changed);

    // Covers the two ways to change the page without the mouse: Ctrl+Tab on the strip and a direct
    // call.
    form->Tabs->PageControl1->tabBar()->setFocus();
    QTest::keyClick(form->Tabs->PageControl1->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(form->Tabs->PageControl1->currentIndex(), 5);
    form->Tabs->PageControl1->setCurrentIndex(1);

    EXPECT_EQ(treeChanges.count(), 0);
    // The page shown is now tab 2, but the active slot is still that of tab 5; page and slot may
    // differ until the next press.
    EXPECT_EQ(form->TabFolders->ActiveSlot, 5);
    EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(5)].text(), start);
    EXPECT_EQ(form->Browse->OpenedIndex, 1);

    // The next press saves into the slot that was active before the keys.
    pressTab(1);
    EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(5)].text(), other);
    EXPECT_EQ(form->TabFolders->SlotMarks[slotAt(5)][100], 1);
    EXPECT_EQ(form->TabFolders->ActiveSlot, 0);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), start);
}

// Before a slot of tabs 4 to 7 is shown, its folder is checked: if it is gone, slot 0's folder
// takes its place, and if that is gone too, the root directory does.
TEST_F(FolderMemoryTest, VanishedSlotFolderFallsBackToSlotZerosThenToTheRoot)
{
    const struct
    {
        const char *what;
        bool slotZeroGone;
    } cases[] = {{"slot 0's folder stays", false}, {"slot 0's folder is gone too", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString what = QString::fromUtf8(c.what);
        const QString start = folderOfPages(what + QStringLiteral("/start"), 1);
        const QString zero = folderOfPages(what + QStringLiteral("/zero"), 2);
        const QString fifth = folderOfPages(what + QStringLiteral("/fifth"), 3);
        startIn(start);
        moveTreeTo(zero);
        pressTab(4); // slot 0 takes "zero", tabs 4 to 7 the start folder
        moveTreeTo(fifth);
        pressTab(3); // slot 5 takes "fifth"
        ASSERT_EQ(form->TabFolders->SlotFolder[slotAt(5)].text(), fifth);

        QDir(fifth).removeRecursively();
        if (c.slotZeroGone)
            QDir(zero).removeRecursively();
        pressTab(4);

        const QString fallback = c.slotZeroGone ? QStringLiteral("/") : zero;
        EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(5)].text(), fallback);
        // When both folders are gone, slot 0 is set to the root directory as well and no longer
        // points to the missing one.
        EXPECT_EQ(form->TabFolders->SlotFolder[0].text(), fallback);
        for (int slot : {4, 6, 7})
            EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(slot)].text(), start) << "slot " << slot;
        EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), fallback);
        EXPECT_EQ(form->TabFolders->ActiveSlot, 5);
        // The tree was only asked for a folder that exists, so no error appears.
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(FolderMemoryTest, RefusedFolderStopsThePressAndKeepsTheSlotOfItsBranch)
{
    const QString start = folderOfPages(QStringLiteral("start"), 2);
    const QString zero = folderOfPages(QStringLiteral("zero"), 3);
    temp.createDir(QStringLiteral("relative"));
    startIn(start);
    moveTreeTo(zero);
    clickRow(2);
    pressTab(4);
    // Makes row 1 current, so that the final index can be told apart from this click as well as
    // from the saved row 2.
    clickRow(1);

    // Slot 0's folder removed since it was saved: the tree refuses it, the restore (which
    // would make row 2 current again) is not reached and the slot being left stays active.
    QDir(zero).removeRecursively();
    pressTab(1);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Error setting path: \"%1\"").arg(zero)});
    // The page has changed, but for slot 0 the active slot is switched only after the tree has
    // accepted the folder.
    EXPECT_EQ(form->TabFolders->ActiveSlot, 5);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), start);
    EXPECT_EQ(form->Browse->OpenedIndex, -1);

    // For tabs 4 to 7 the slot changes before the tree is asked. The existence check reads a
    // relative text against the working folder while the tree takes absolute paths only, so
    // such a slot passes the check and is refused, as a folder removed in between would be.
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(temp.path());
    form->TabFolders->SlotFolder[slotAt(7)] = LocalPath(QStringLiteral("relative"));
    pressTab(6);
    // Put back before the checks, since the working folder belongs to the whole process and later
    // tests would inherit it.
    QDir::setCurrent(workingFolder);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("Error setting path: \"relative\""));
    // The opposite of the first press: here the new slot is active although the tree refused its
    // folder.
    EXPECT_EQ(form->TabFolders->ActiveSlot, 7);
    EXPECT_EQ(form->TabFolders->SlotFolder[slotAt(5)].text(), start);
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), start);
}
