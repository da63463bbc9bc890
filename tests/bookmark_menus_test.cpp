// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/ZakladkaForm.h"
#include "browse/ShellTreeView.h"
#include "support/BookmarkLayout.h"
#include "support/BookmarksFixture.h"
#include "ui/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Checks the bookmark menus of the main form against the bookmarks kept in a settings store. A
// test fills the store, calls rebuild() so that the menu is made anew from it, and reads which of
// the fifteen items and fifteen separators are visible. Other tests trigger menu actions and
// compare the store, the folder tree or the recorded dialogs with what is expected. A change in
// the store is looked for in the menu only after the next rebuild or popup. Slots count from 1,
// while the item array counts from 0, so slot 3 is NmenuZakladka[2].
class BookmarkMenusTest : public BookmarksFixture
{
protected:
    // Sends by hand the signal that comes before a menu opens, so the code connected to it runs
    // without a menu on the screen.
    void rebuild() { emit form->Bookmarks->PopupZakladki->aboutToShow(); }

    // Numbers of the shown bookmark items and of the shown separators (0 for Nstr0).
    std::vector<int> shownItems() const
    {
        // isVisible() of an action is its own flag and not whether it is on the screen, so this
        // works while the menu is closed.
        std::vector<int> shown;
        for (int k = 1; k <= 15; ++k) {
            if (form->Bookmarks->NmenuZakladka[k - 1]->isVisible())
                shown.push_back(k);
        }
        return shown;
    }
    // Unlike items, separators are reported by their array index, with no shift by one.
    std::vector<int> shownSeparators() const
    {
        std::vector<int> shown;
        for (int k = 0; k < 15; ++k) {
            if (form->Bookmarks->Nstr[k]->isVisible())
                shown.push_back(k);
        }
        return shown;
    }
    // One line of text for the whole store, as slot=path|name with a space between slots: "1=/a|a
    // 2=/b|" is two bookmarks, the second without a name.
    std::string layout() { return bookmarkLayout(store()); }
    void askForNames(bool ask) { bookmarksKey().writeBool("New_Name_Visible", ask); }
    void add() { form->Bookmarks->NmenuAddZakladka->trigger(); }
};

TEST_F(BookmarkMenusTest, DesignedMenuOrderPairsEachItemWithTheSeparatorBelowIt)
{
    rebuild();
    const QList<QAction *> actions = form->Bookmarks->PopupZakladki->actions();
    ASSERT_EQ(actions.size(), 30);
    // Item k stands at 2k-2 and its separator at 2k-1. For k = 1 these are places 0 and 1, with
    // separator 1. For k = 15 they are 28 and 29, where 15 % 15 makes the last one separator 0.
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(actions[2 * k - 2], form->Bookmarks->NmenuZakladka[k - 1]) << k;
        EXPECT_EQ(actions[2 * k - 1], form->Bookmarks->Nstr[k % 15]) << k;
    }
    EXPECT_TRUE(shownItems().empty());
    EXPECT_TRUE(shownSeparators().empty());
}

TEST_F(BookmarkMenusTest, RebuildShowsUsedSlotsAndSeparatorsBetweenThem)
{
    // A separator is expected right above each used item except the first, and its number is that
    // item's slot less one. For slots 2 and 5 only separator 4 shows, and for 1 and 15 only 14.
    // With the flag false or missing none shows.
    const struct
    {
        const char *label;
        std::vector<int> used;
        std::optional<bool> separators;
        std::vector<int> items;
        std::vector<int> separatorsShown;
    } cases[] = {
        {"none", {}, true, {}, {}},
        {"2 and 5 with separators", {2, 5}, true, {2, 5}, {4}},
        {"2 and 5 without separators", {2, 5}, false, {2, 5}, {}},
        {"only 1", {1}, true, {1}, {}},
        {"1 to 3", {1, 2, 3}, true, {1, 2, 3}, {1, 2}},
        {"14 and 15", {14, 15}, true, {14, 15}, {14}},
        {"1 and 15", {1, 15}, true, {1, 15}, {14}},
        {"flag missing", {3, 4}, std::nullopt, {3, 4}, {}},
    };
    for (const auto &c : cases) {
        // Removes the flag along with the bookmarks, so "flag missing" does not inherit the value
        // written by an earlier case.
        store().deleteKey(RegistryKeys::BookmarksKey);
        std::vector<BookmarkEntry> entries;
        for (int k : c.used)
            entries.push_back({k, QString("/f%1").arg(k), QString("name %1").arg(k)});
        fillBookmarks(store(), entries);
        // Asks whether the case has a value, not whether it is true: false is written to the store
        // as well.
        if (c.separators)
            bookmarksKey().writeBool("разделители", *c.separators);
        rebuild();
        EXPECT_EQ(shownItems(), c.items) << c.label;
        EXPECT_EQ(shownSeparators(), c.separatorsShown) << c.label;
        for (int k : c.used)
            EXPECT_EQ(form->Bookmarks->NmenuZakladka[k - 1]->text(), QString("name %1").arg(k))
                << c.label;
    }
}

TEST_F(BookmarkMenusTest, MissingSeparatorFlagIsWrittenFalse)
{
    rebuild();
    // Nothing in this test writes the flag, so finding it shows that the rebuild did. Its presence
    // is checked first because reading alone might not tell a missing flag from a false one.
    ASSERT_TRUE(bookmarksKey().valueExists("разделители"));
    EXPECT_FALSE(bookmarksKey().readBool("разделители"));
}

TEST_F(BookmarkMenusTest, FreedSlotDisappearsAtTheNextOpening)
{
    fillBookmarks(store(), {{1, "/a", "a"}, {2, "/b", ""}});
    bookmarksKey().writeBool("разделители", true);
    rebuild();
    EXPECT_EQ(shownItems(), (std::vector<int>{1, 2}));
    EXPECT_EQ(form->Bookmarks->NmenuZakladka[1]->text(), ""); // an empty name, shown as such
    BookmarkSlots(store()).DeleteBookmarksByPath("/a");
    rebuild();
    // The remaining bookmark keeps slot 2 and does not move up. It is now the first one shown, so
    // separator 1 above it goes too.
    EXPECT_EQ(shownItems(), std::vector<int>{2});
    EXPECT_TRUE(shownSeparators().empty());
}

TEST_F(BookmarkMenusTest, ChoosingABookmarkRootsTheTreeAtItsFolder)
{
    const QString target = temp.createDir("target");
    fillBookmarks(store(), {{3, target, "target"}});
    rebuild();
    // Slot 3. Both the root and the selected path of the tree must become the folder, with no
    // message shown.
    form->Bookmarks->NmenuZakladka[2]->trigger();
    EXPECT_EQ(form->Browse->ShellTreeView1->root().text(), target);
    EXPECT_EQ(form->Browse->ShellTreeView1->path().text(), target);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BookmarkMenusTest, BookmarkOfAMissingFolderShowsTheTreesErrorAndStays)
{
    // Only the path is made, not the folder. The failed choice must give exactly one message and
    // leave the bookmark in the store.
    const QString gone = temp.filePath("gone");
    fillBookmarks(store(), {{1, gone, "gone"}});
    rebuild();
    form->Bookmarks->NmenuZakladka[0]->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{"Error setting path: \"" + gone + "\""});
    EXPECT_EQ(layout(), "1=" + gone.toStdString() + "|gone");
}

TEST_F(BookmarkMenusTest, AddingStoresTheTreesFolderWithOrWithoutAName)
{
    const QString folder = form->Browse->ShellTreeView1->path().text();
    ASSERT_EQ(folder, startFolder);
    const std::string stored = "1=" + folder.toStdString() + "|";
    // An answer without a value stands for Cancel and stores nothing, while an empty string is an
    // accepted answer and stores a bookmark with an empty name. When no name is asked for, the
    // path itself becomes the name.
    const struct
    {
        const char *label;
        std::optional<bool> ask;
        std::deque<std::optional<QString>> answers;
        int queries;
        std::string layout;
    } cases[] = {
        {"flag missing", std::nullopt, {}, 0, stored + folder.toStdString()},
        {"flag false", false, {}, 0, stored + folder.toStdString()},
        {"query, path kept", true, {folder}, 1, stored + folder.toStdString()},
        {"query, own name", true, {QString("Старт")}, 1, stored + "Старт"},
        {"query, emptied", true, {QString()}, 1, stored},
        {"query, Cancel", true, {std::nullopt}, 1, ""},
    };
    for (const auto &c : cases) {
        // Without this the folder would still be bookmarked from the case before, and adding it
        // again does nothing.
        store().deleteKey(RegistryKeys::BookmarksKey);
        dialogs.inputs.clear();
        if (c.ask)
            askForNames(*c.ask);
        dialogs.inputAnswers = c.answers;
        add();
        EXPECT_EQ(dialogs.inputs.size(), c.queries) << c.label;
        // first() needs a list that is not empty, so it is read only where a query is expected.
        // The recorded text ends with the folder, which is what the name query is given to start
        // from.
        if (c.queries) {
            EXPECT_EQ(dialogs.inputs.first(), "Добавление закладки|Имя закладки|" + folder)
                << c.label;
        }
        EXPECT_EQ(layout(), c.layout) << c.label;
    }
}

TEST_F(BookmarkMenusTest, AddingAnAlreadyBookmarkedFolderAddsNothing)
{
    const QString folder = form->Browse->ShellTreeView1->path().text();
    fillBookmarks(store(), {{4, folder, "here"}});
    // Names are to be asked for, so the absence of a query shows that the duplicate is found
    // before the user is bothered. The old name "here" stays.
    askForNames(true);
    add();
    EXPECT_TRUE(dialogs.inputs.isEmpty());
    EXPECT_EQ(layout(), "4=" + folder.toStdString() + "|here");
}

// File names are case-sensitive: a folder whose name differs in case is another folder.
TEST_F(BookmarkMenusTest, FolderDifferingInCaseOnlyIsAnotherBookmark)
{
    const QString folder = form->Browse->ShellTreeView1->path().text();
    // The folder's path must hold at least one lower-case letter, or both paths would be the same
    // and nothing would be added.
    fillBookmarks(store(), {{1, folder.toUpper(), "upper"}});
    add();
    EXPECT_EQ(layout(), "1=" + folder.toUpper().toStdString() + "|upper 2=" + folder.toStdString() +
                            "|" + folder.toStdString());
}

TEST_F(BookmarkMenusTest, AddingFillsTheLowestFreeSlot)
{
    const QString folder = form->Browse->ShellTreeView1->path().text();
    // Slot 3 is a gap between used slots, so an add that went to the end would land in 6 and fail
    // the check.
    fillBookmarks(store(), {{1, "/a", "a"}, {2, "/b", "b"}, {4, "/d", "d"}, {5, "/e", "e"}});
    add();
    EXPECT_EQ(BookmarkSlots(store()).FindBookmarkSlots(folder), std::vector<int>{3});
    rebuild();
    EXPECT_EQ(shownItems(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(form->Bookmarks->NmenuZakladka[2]->text(), folder);
}

TEST_F(BookmarkMenusTest, AddingWithEveryFifteenSlotsUsedAddsNothing)
{
    std::vector<BookmarkEntry> all;
    for (int k = 1; k <= 15; ++k)
        all.push_back({k, QString("/f%1").arg(k), QString("f%1").arg(k)});
    fillBookmarks(store(), all);
    const std::string before = layout();
    // With names asked for, a query would show up if the full store were noticed only afterwards.
    // The add is expected to end silently, without a message.
    askForNames(true);
    add();
    EXPECT_TRUE(dialogs.inputs.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(layout(), before);
}

TEST_F(BookmarkMenusTest, LabelsPopTheirMenusUpRightUnderThemselves)
{
    form->move(100, 50); // the menus fit on the screen, which would move them otherwise
    form->show();
    fillBookmarks(store(), {{1, "/a", "a"}});
    const struct
    {
        QToolButton *label;
        PopupMenu *popup;
    } cases[] = {{form->Bookmarks->LabelZakladki, form->Bookmarks->PopupZakladki},
                 {form->Bookmarks->LabelAddZakladka, form->Bookmarks->PopupAddZakladka}};
    for (const auto &c : cases) {
        c.label->click();
        QMenu *menu = c.popup->menu();
        EXPECT_TRUE(menu->isVisible()) << c.label->text().toStdString();
        // The menu's corner must be the label's lower left corner in screen coordinates: a label
        // 20 pixels high at (110, 60) gets its menu at (110, 80).
        EXPECT_EQ(menu->pos(), c.label->mapToGlobal(QPoint(0, c.label->height())))
            << c.label->text().toStdString();
        menu->hide();
    }
    EXPECT_EQ(shownItems(), std::vector<int>{1}); // the popup rebuilt the menu
}

TEST_F(BookmarkMenusTest, SettingsItemOpensAFreshModalBookmarksWindowAndReleasesIt)
{
    fillBookmarks(store(), {{2, "/b", "b"}});
    QPointer<TForm2> seen;
    // -1 cannot be a count, so it tells a list that was never read from an empty one.
    int listed = -1;
    // Has to be set up before the trigger below, which does not return until the modal window
    // closes. The timer fires inside that window's event loop, reads the list and closes it.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
        if (!seen)
            return;
        listed = seen->ListBox1->count();
        seen->NClose->trigger();
    });
    form->Bookmarks->NmenuDelZakladka->trigger();
    // Must come before the deletion is carried out: the pointer clears itself when the window
    // dies, so a window that never opened would otherwise pass the last check.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(listed, 1);
    // Deferred deletions normally wait for the event loop, which this test does not go back to, so
    // they are delivered here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(seen, nullptr);
}

} // namespace
