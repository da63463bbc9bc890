// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/BookmarkSlots.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "support/BookmarkLayout.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the fifteen numbered bookmark slots that are kept as path and name values under one key
// of a settings store. A slot counts as used when its path value exists, even with empty text; a
// name alone does not make it used. Tests prepare slots through fill or writePathOnly, run
// operations on bookmarks, and mostly compare the whole result through layout, which prints used
// slots in ascending order as slot=path|name. The fixture and the tested object share one store
// with one current key, so the helpers open the bookmarks key before they touch a value.
class BookmarkSlotsTest : public ::testing::Test
{
protected:
    BookmarkSlotsTest() : store(dir.filePath("registry.sqlite")), bookmarks(store)
    {
        // The root has to be set before any key is opened, since the tests and the tested object
        // give key paths without it.
        store.setRootKey(RegistryKeys::RootKey);
    }

    void fill(const std::vector<BookmarkEntry> &entries) { fillBookmarks(store, entries); }

    // Writes the path value alone, as a store edited by other means may hold it.
    void writePathOnly(int slot, const QString &path)
    {
        store.openKey(RegistryKeys::BookmarksKey, true);
        store.writeString(BookmarkSlots::pathValueName(slot), path);
    }

    bool valueExists(const QString &name)
    {
        // Tells a value stored with empty text from a missing one, a difference that the text in
        // layout does not show. Opening with true lets it work when the key itself is missing.
        store.openKey(RegistryKeys::BookmarksKey, true);
        return store.valueExists(name);
    }

    std::string layout() { return bookmarkLayout(store); }

    std::vector<BookmarkEntry> allFifteen()
    {
        std::vector<BookmarkEntry> all;
        // Slots are numbered from 1, and the last number is included. Slot 3, for example, gets
        // the path /f3 and the name f3.
        for (int n = 1; n <= BookmarkSlots::SlotCount; ++n)
            all.push_back({n, QString("/f%1").arg(n), QString("f%1").arg(n)});
        return all;
    }

    // Declaration order is construction order: the store needs the folder for its file, and
    // bookmarks needs the store. Destruction runs backwards, so the store goes before its folder
    // does.
    TempDir dir;
    SettingsStore store;
    BookmarkSlots bookmarks;
};

// Both ends are included: range(1, 3) gives 1, 2, 3. If from is greater than to, the result is
// empty.
std::vector<int> range(int from, int to)
{
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.push_back(n);
    return numbers;
}

TEST_F(BookmarkSlotsTest, EmptyStoreHasNoBookmarksAndSlotOneFree)
{
    EXPECT_TRUE(bookmarks.ListUsedBookmarks().empty());
    EXPECT_EQ(bookmarks.FirstFreeBookmarkSlot(), 1);
    // Reading a free slot is allowed and gives empty text, not an error.
    EXPECT_EQ(bookmarks.ReadBookmarkPath(1), QString());
    EXPECT_EQ(bookmarks.ReadBookmarkName(1), QString());
    EXPECT_FALSE(bookmarks.IsFolderBookmarked("/home"));
    // Free bookmarks take part with empty text, so an empty path matches all of them.
    EXPECT_EQ(bookmarks.FindBookmarkSlots(QString()), range(1, 15));
    EXPECT_TRUE(bookmarks.IsFolderBookmarked(QString()));
}

TEST_F(BookmarkSlotsTest, AllFifteenUsedLeaveNoFreeSlot)
{
    fill(allFifteen());
    EXPECT_EQ(bookmarks.FirstFreeBookmarkSlot(), std::nullopt);
    EXPECT_EQ(bookmarks.ListUsedBookmarks().size(), 15u);
    // No free slot is left to take part with empty text, so the empty path now matches nothing.
    EXPECT_FALSE(bookmarks.IsFolderBookmarked(QString()));
}

TEST_F(BookmarkSlotsTest, IsFolderBookmarkedOfEmptyPathFollowsTheLastFreeSlot)
{
    auto all = allFifteen();
    all.erase(all.begin() + 8); // slot 9 stays free
    fill(all);
    EXPECT_TRUE(bookmarks.IsFolderBookmarked(QString()));
    EXPECT_EQ(bookmarks.FindBookmarkSlots(QString()), std::vector<int>{9});
    // Filling the single gap removes the last empty text that the search could match.
    bookmarks.WriteBookmark(9, "/f9", "f9");
    EXPECT_FALSE(bookmarks.IsFolderBookmarked(QString()));
}

TEST_F(BookmarkSlotsTest, PathValueWithEmptyTextMakesItsSlotUsed)
{
    writePathOnly(1, QString());
    // The presence of the value decides, not its text: slot 1 is listed with an empty path, and
    // the first free slot moves on to 2.
    const std::vector<BookmarkSlots::UsedBookmark> expected{{1, QString()}};
    EXPECT_EQ(bookmarks.ListUsedBookmarks(), expected);
    EXPECT_TRUE(bookmarks.IsBookmarkSlotUsed(1));
    EXPECT_EQ(bookmarks.FirstFreeBookmarkSlot(), 2);
}

TEST_F(BookmarkSlotsTest, UsedSlotWithoutNameHasEmptyName)
{
    writePathOnly(4, "/srv/data");
    EXPECT_TRUE(bookmarks.IsBookmarkSlotUsed(4));
    EXPECT_EQ(bookmarks.ReadBookmarkPath(4), "/srv/data");
    EXPECT_EQ(bookmarks.ReadBookmarkName(4), QString());
}

TEST_F(BookmarkSlotsTest, NameLeftInFreeSlotIsIgnored)
{
    store.openKey(RegistryKeys::BookmarksKey, true);
    // Just the name is written, so slot 2 has no path value and stays free.
    store.writeString(BookmarkSlots::nameValueName(2), "stale");
    EXPECT_FALSE(bookmarks.IsBookmarkSlotUsed(2));
    EXPECT_TRUE(bookmarks.ListUsedBookmarks().empty());
    EXPECT_EQ(bookmarks.FirstFreeBookmarkSlot(), 1);
}

TEST_F(BookmarkSlotsTest, ListsUsedSlotsInAscendingOrderWithGaps)
{
    // Filled out of order on purpose, so the ascending list below cannot come from the order of
    // writing.
    fill({{7, "/g", "g"}, {2, "/b", "b"}, {15, "/o", "o"}});
    const std::vector<BookmarkSlots::UsedBookmark> expected{{2, "/b"}, {7, "/g"}, {15, "/o"}};
    EXPECT_EQ(bookmarks.ListUsedBookmarks(), expected);
    EXPECT_EQ(bookmarks.FirstFreeBookmarkSlot(), 1);
}

// File names are case-sensitive: only the exact text finds a bookmark.
TEST_F(BookmarkSlotsTest, PathsMatchExactly)
{
    fill({{1, "/home/u/Фото", "photos"}, {3, "/data/Docs", "docs"}});
    const struct
    {
        const char *query;
        std::vector<int> found;
    } cases[] = {
        {"/home/u/Фото", {1}}, {"/home/u/фото", {}}, // Cyrillic case differs
        {"/HOME/u/Фото", {}},                        // Latin case differs
        {"/home/u/Фото/", {}},                       // trailing slash
        {"/data/Docs", {3}},   {"/data/docs", {}},   {"/data/Docs/", {}},
        {"/data", {}},         {" /data/Docs", {}},
    };
    for (const auto &c : cases) {
        // The literals hold UTF-8 bytes, and the conversion is spelled out so that the Cyrillic
        // cases compare as letters.
        const QString query = QString::fromUtf8(c.query);
        EXPECT_EQ(bookmarks.FindBookmarkSlots(query), c.found) << c.query;
        // The yes-or-no answer must agree with the list of slots in each case.
        EXPECT_EQ(bookmarks.IsFolderBookmarked(query), !c.found.empty()) << c.query;
    }
}

TEST_F(BookmarkSlotsTest, WriteBookmarkStoresPathAndNameAndSetNameKeepsThePath)
{
    bookmarks.WriteBookmark(5, "/srv", "server");
    EXPECT_EQ(layout(), "5=/srv|server");
    bookmarks.SetBookmarkName(5, QString());
    EXPECT_EQ(layout(), "5=/srv|");
    // layout prints the same text for an empty name and for a missing one. This line shows that
    // clearing the name keeps its value in the store.
    EXPECT_TRUE(valueExists(BookmarkSlots::nameValueName(5)));
}

TEST_F(BookmarkSlotsTest, EveryOperationOpensTheBookmarksKeyItself)
{
    // Another key is made current before each operation. An operation that relied on the key left
    // open would then read or write in the wrong place.
    store.openKey(RegistryKeys::ProgramsKey, true);
    bookmarks.WriteBookmark(1, "/a", "a");
    store.openKey(RegistryKeys::ProgramsKey, true);
    // Shows that the write did not land in the key that was current when it was called.
    EXPECT_FALSE(store.valueExists(BookmarkSlots::pathValueName(1)));
    EXPECT_EQ(bookmarks.ReadBookmarkPath(1), "/a");
    store.openKey(RegistryKeys::ProgramsKey, true);
    EXPECT_TRUE(bookmarks.IsFolderBookmarked("/a"));
}

TEST_F(BookmarkSlotsTest, DeleteFreesTheSlotAndKeepsTheOthersWhereTheyAre)
{
    fill({{1, "/a", "a"}, {2, "/b", "b"}, {3, "/c", "c"}, {4, "/d", "d"}, {5, "/e", "e"}});
    bookmarks.DeleteBookmarksByPath("/c");
    // The slots after the deleted one do not move up: 3 becomes a gap, which the next new bookmark
    // can take. Packing is left to ReorderBookmarkSlots.
    EXPECT_EQ(layout(), "1=/a|a 2=/b|b 4=/d|d 5=/e|e");
    EXPECT_FALSE(valueExists(BookmarkSlots::pathValueName(3)));
    EXPECT_FALSE(valueExists(BookmarkSlots::nameValueName(3)));
    EXPECT_EQ(bookmarks.FirstFreeBookmarkSlot(), 3);
}

TEST_F(BookmarkSlotsTest, DeleteOfUnknownPathChangesNothing)
{
    fill({{1, "/a", "a"}, {2, "/b", "b"}});
    // One query differs in letter case, the other by a trailing slash. Deleting matches as
    // strictly as finding does.
    bookmarks.DeleteBookmarksByPath("/A");
    bookmarks.DeleteBookmarksByPath("/a/");
    EXPECT_EQ(layout(), "1=/a|a 2=/b|b");
}

TEST_F(BookmarkSlotsTest, TwoSlotsWithTheSamePathAreFoundAndDeletedTogether)
{
    fill({{2, "/same", "first"}, {3, "/other", "o"}, {6, "/same", "second"}});
    EXPECT_EQ(bookmarks.FindBookmarkSlots("/same"), (std::vector<int>{2, 6}));
    bookmarks.DeleteBookmarksByPath("/same");
    EXPECT_EQ(layout(), "3=/other|o");
}

TEST_F(BookmarkSlotsTest, FlagsInTheBookmarksKeyAreNoSlots)
{
    store.openKey(RegistryKeys::BookmarksKey, true);
    store.writeBool("TopDownVisible", true);
    store.writeBool("New_Name_Visible", true);
    fill({{1, "/a", "a"}, {3, "/b", "b"}});
    // Reordering gives 1=/b 2=/a, and deleting /a then leaves 1=/b. The two flags lie in the same
    // key and must come through both steps.
    bookmarks.ReorderBookmarkSlots({"/b", "/a"});
    bookmarks.DeleteBookmarksByPath("/a");
    EXPECT_EQ(layout(), "1=/b|b");
    EXPECT_TRUE(valueExists("TopDownVisible"));
    EXPECT_TRUE(valueExists("New_Name_Visible"));
}

TEST_F(BookmarkSlotsTest, ExchangeSwapsUsedAndFreeSlotsWithTheirNames)
{
    // A free slot takes part in the exchange as free: its partner is emptied, with no empty path
    // value written. Exchanging slot 2 with itself must not lose the bookmark on the way.
    const struct
    {
        const char *label;
        std::vector<BookmarkEntry> before;
        int a, b;
        const char *after;
    } cases[] = {
        {"two used", {{1, "/a", "a"}, {2, "/b", "b"}}, 1, 2, "1=/b|b 2=/a|a"},
        {"used with free", {{1, "/a", "a"}}, 1, 4, "4=/a|a"},
        {"free with used", {{4, "/a", "a"}}, 1, 4, "1=/a|a"},
        {"both free", {{2, "/b", "b"}}, 1, 3, "2=/b|b"},
        {"itself", {{2, "/b", "b"}}, 2, 2, "2=/b|b"},
    };
    for (const auto &c : cases) {
        // Clears the slots of the case before, so that each case starts from its own entries
        // alone.
        store.deleteKey(RegistryKeys::BookmarksKey);
        fill(c.before);
        bookmarks.ExchangeBookmarkSlots(c.a, c.b);
        EXPECT_EQ(layout(), c.after) << c.label;
    }
}

TEST_F(BookmarkSlotsTest, ExchangeGivesAUsedSlotWithoutNameAnEmptyName)
{
    writePathOnly(1, "/a");
    bookmarks.ExchangeBookmarkSlots(1, 2);
    EXPECT_EQ(layout(), "2=/a|");
    // The source had no name value, yet the target gets one with empty text, so a name left there
    // earlier could not show through.
    EXPECT_TRUE(valueExists(BookmarkSlots::nameValueName(2)));
    EXPECT_FALSE(valueExists(BookmarkSlots::pathValueName(1)));
}

TEST_F(BookmarkSlotsTest, ReorderPacksTheListedBookmarksIntoTheFirstSlots)
{
    // The place in the list is the target slot. In "three moved", C goes from 9 to 1, A stays in 2
    // and B goes from 5 to 3. In "unknown path", X finds no slot and place 1 is passed over; A
    // then takes slot 2 and B, displaced from there, ends in slot 1.
    const struct
    {
        const char *label;
        std::vector<BookmarkEntry> before;
        QStringList order;
        const char *after;
    } cases[] = {
        {"gap, reversed", {{1, "A", "a"}, {3, "B", "b"}}, {"B", "A"}, "1=B|b 2=A|a"},
        {"gap, same order", {{1, "A", "a"}, {3, "B", "b"}}, {"A", "B"}, "1=A|a 2=B|b"},
        {"already packed", {{1, "A", "a"}, {2, "B", "b"}}, {"A", "B"}, "1=A|a 2=B|b"},
        {"three moved",
         {{2, "A", "a"}, {5, "B", "b"}, {9, "C", "c"}},
         {"C", "A", "B"},
         "1=C|c 2=A|a 3=B|b"},
        {"unknown path keeps its target slot",
         {{1, "A", "a"}, {2, "B", "b"}},
         {"X", "A"},
         "1=B|b 2=A|a"},
        {"empty list", {{3, "A", "a"}}, {}, "3=A|a"},
    };
    for (const auto &c : cases) {
        store.deleteKey(RegistryKeys::BookmarksKey);
        fill(c.before);
        bookmarks.ReorderBookmarkSlots(c.order);
        EXPECT_EQ(layout(), c.after) << c.label;
    }
}

TEST_F(BookmarkSlotsTest, ReorderWithTwoSlotsOfOnePathLosesNoBookmark)
{
    fill({{1, "/same", "first"}, {3, "/other", "o"}, {4, "/same", "second"}});
    bookmarks.ReorderBookmarkSlots({"/other", "/same", "/same"});
    // Which of the two equal paths comes first is left open, so the entries are compared as a
    // sorted set. Just the unique path has its slot checked.
    QStringList kept;
    for (const auto &used : bookmarks.ListUsedBookmarks())
        kept << used.path + '|' + bookmarks.ReadBookmarkName(used.slot);
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"/other|o", "/same|first", "/same|second"}));
    EXPECT_EQ(bookmarks.ReadBookmarkPath(1), "/other");
}

} // namespace
