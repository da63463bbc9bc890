// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/ZakladkaForm.h"
#include "names/LocalPath.h"
#include "support/BookmarkLayout.h"
#include "support/BookmarksFixture.h"
#include "support/ScriptedShell.h"
#include "support/ShownToolTip.h"

#include <QAccessible>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class BookmarksWindowTest : public BookmarksFixture
{
protected:
    // The window opens on the bookmarks stored so far.
    TForm2 &open(const std::vector<BookmarkEntry> &entries = {})
    {
        // Must come before the window is created; bookmarks written later would not be in its
        // list.
        fillBookmarks(store(), entries);
        form2 = std::unique_ptr<TForm2>(form->Bookmarks->CreateBookmarksWindow());
        return *form2;
    }

    QStringList listed() const
    {
        QStringList paths;
        for (int i = 0; i < form2->ListBox1->count(); ++i)
            paths << form2->ListBox1->item(i)->text();
        return paths;
    }

    // Changing the current row also makes the window update its status line, so tests that watch
    // that line set their marker text after this call or just before it.
    void select(int row) { form2->ListBox1->setCurrentRow(row); }
    std::string layout() { return bookmarkLayout(store()); }

    // Declared in the derived class, so the window is destroyed before the main window and the
    // store that the base holds.
    std::unique_ptr<TForm2> form2;
};

TEST_F(BookmarksWindowTest, DesignedControlsAreInPlace)
{
    TForm2 &window = open();
    EXPECT_EQ(window.windowTitle(), "Закладки");
    EXPECT_EQ(window.ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(window.ButTop->accessibleName(), "Вверх");
    EXPECT_EQ(window.ButDown->accessibleName(), "Вниз");
    EXPECT_FALSE(window.ButTop->icon().isNull());
    EXPECT_FALSE(window.ButDown->icon().isNull());
    // An empty shortcut in this table states that the action has none, and the comparison below
    // checks that as well.
    const struct
    {
        QAction *item;
        const char *caption;
        QKeySequence shortcut;
        bool checkable;
    } items[] = {
        {window.NDel, "Удалить", QKeySequence(Qt::Key_Delete), false},
        {window.NOpen, "Открыть", {}, false},
        {window.NNewName, "Переименовать", QKeySequence(Qt::Key_F2), false},
        {window.NTopDown, "Переместить", QKeySequence(Qt::Key_F3), true},
        {window.NWopros_Pri_Add, "Спрашивать при добавлении закладки", {}, true},
        {window.NStr_visible, "Разделители для меню закладки", {}, true},
        {window.NShellDirectoryOpen, "Контекстное меню для папок", {}, true},
        {window.N45memoriPath, "4-5 окна помнят путь", {}, true},
        {window.NStatusBarVisible, "Строка состояния", {}, true},
        {window.N1, "Uninstall", {}, false},
        {window.NClose, "Выход", QKeySequence(Qt::Key_Escape), false},
    };
    for (const auto &i : items) {
        EXPECT_EQ(i.item->text(), QString::fromUtf8(i.caption)) << i.caption;
        EXPECT_EQ(i.item->shortcut(), i.shortcut) << i.caption;
        EXPECT_EQ(i.item->isCheckable(), i.checkable) << i.caption;
        // Of all these actions just the status bar switch starts out checked, so the expected mark
        // is the comparison itself.
        EXPECT_EQ(i.item->isChecked(), i.item == window.NStatusBarVisible) << i.caption;
    }
    EXPECT_EQ(window.NMenuName->title(), "Имена");
    EXPECT_EQ(window.Nstule_str->title(), "Настройки");
}

TEST_F(BookmarksWindowTest, OpensBesideTheMainWindow)
{
    form->move(100, 50);
    TForm2 &window = open();
    // The main window's position is read back, not taken from the numbers above. If it stands at
    // (100, 50), this window opens at (250, 73).
    EXPECT_EQ(window.pos(), form->pos() + QPoint(150, 23));
}

TEST_F(BookmarksWindowTest, EmptyStoreListsNothingAndEveryListCommandDoesNothing)
{
    TForm2 &window = open();
    EXPECT_EQ(window.ListBox1->count(), 0);
    EXPECT_EQ(TForm2::BookmarkCount, 0);
    // With no row selected each command has to stop before it asks, opens or writes anything; the
    // checks below cover these three effects.
    window.NDel->trigger();
    window.NOpen->trigger();
    window.NNewName->trigger();
    window.ButTop->click();
    window.ButDown->click();
    EXPECT_TRUE(dialogs.inputs.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(shell->openedPaths.isEmpty());
    EXPECT_EQ(layout(), "");
}

TEST_F(BookmarksWindowTest, ListsPathsOfUsedSlotsInSlotOrder)
{
    open({{9, "/c", "c"}, {2, "/a", "Alpha"}, {5, "/b", "b"}});
    EXPECT_EQ(listed(), (QStringList{"/a", "/b", "/c"}));
    EXPECT_EQ(TForm2::BookmarkCount, 3);
    // Loading the list selects nothing, so the commands have no target until the user picks a row.
    EXPECT_EQ(form2->ListBox1->currentRow(), -1);
}

TEST_F(BookmarksWindowTest, StatusLineShowsTheNameUnlessItEqualsThePathExactly)
{
    const struct
    {
        const char *label;
        const char *name;
        const char *status;
    } cases[] = {
        {"name is the path", "/data/Docs", ""},
        {"name differs in case only", "/data/docs", "/data/docs"},
        {"own name", "Документы", "Документы"},
        {"empty name", "", ""},
        {"markup is text", "<b>Docs</b>", "<b>Docs</b>"},
    };
    for (const auto &c : cases) {
        store().deleteKey(RegistryKeys::BookmarksKey);
        open({{1, "/data/Docs", QString::fromUtf8(c.name)}});
        // The marker proves that an empty status is really written. Without it, the cases that
        // expect no text would pass on a line that was left alone.
        form2->StatusPanel0->setText("before");
        select(0);
        EXPECT_EQ(form2->StatusPanel0->text(), QString::fromUtf8(c.status)) << c.label;
        // A screen reader reads the line's text as its name.
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(form2->StatusPanel0);
        EXPECT_EQ(line->text(QAccessible::Name), QString::fromUtf8(c.status)) << c.label;
        EXPECT_EQ(line->text(QAccessible::Description), "Имя закладки") << c.label;
    }
}

TEST_F(BookmarksWindowTest, OpenHandsTheSelectedFolderToTheDesktop)
{
    open({{1, "/a", "a"}, {2, "/b b", "b"}});
    // Row 1 is the second bookmark. Its path holds a space and must arrive unchanged, with no
    // quoting or escaping.
    select(1);
    form2->NOpen->trigger();
    EXPECT_EQ(shell->openedPaths, QStringList{"/b b"});
    EXPECT_EQ(layout(), "1=/a|a 2=/b b|b");
}

TEST_F(BookmarksWindowTest, RenameStartsWithThePathAndWritesTheAnswer)
{
    // The input starts with the path and not with the old name, so plain OK makes the name equal
    // to the path and the status line goes blank. An empty QString is OK with the text removed;
    // nullopt is Cancel and keeps "old".
    const struct
    {
        const char *label;
        std::optional<QString> answer;
        const char *layout;
        const char *status;
    } cases[] = {
        {"OK unchanged", QString("/srv/data"), "1=/srv/data|/srv/data", ""},
        {"OK emptied", QString(), "1=/srv/data|", ""},
        {"OK new name", QString("Данные"), "1=/srv/data|Данные", "Данные"},
        {"Cancel", std::nullopt, "1=/srv/data|old", "old"},
    };
    for (const auto &c : cases) {
        store().deleteKey(RegistryKeys::BookmarksKey);
        dialogs.inputs.clear();
        open({{1, "/srv/data", "old"}});
        select(0);
        dialogs.inputAnswers = {c.answer};
        form2->NNewName->trigger();
        // The recorded input is title, prompt and initial text, joined by bars.
        EXPECT_EQ(dialogs.inputs, QStringList{"Новое имя|Имя закладки -  old|/srv/data"})
            << c.label;
        EXPECT_EQ(layout(), c.layout) << c.label;
        EXPECT_EQ(form2->StatusPanel0->text(), QString::fromUtf8(c.status)) << c.label;
    }
}

TEST_F(BookmarksWindowTest, DeleteRemovesEveryMatchingSlotWithoutAsking)
{
    open({{1, "/same", "first"}, {2, "/other", "o"}, {4, "/same", "second"}});
    // Row 0 is slot 1, but the deletion goes by path, so slot 4 with the same path goes too and
    // one entry remains.
    select(0);
    form2->StatusPanel0->setText("kept");
    form2->NDel->trigger();
    EXPECT_EQ(layout(), "2=/other|o");
    EXPECT_EQ(listed(), QStringList{"/other"});
    EXPECT_EQ(TForm2::BookmarkCount, 1);
    EXPECT_EQ(form2->ListBox1->selectedItems().size(), 0);
    // Reloading the list after the deletion leaves no row selected and does not touch the status
    // line.
    EXPECT_EQ(form2->StatusPanel0->text(), "kept");
    EXPECT_TRUE(dialogs.confirmations.isEmpty());
    EXPECT_TRUE(dialogs.yesNoQuestions.isEmpty());
}

TEST_F(BookmarksWindowTest, DeleteKeyInTheWindowDeletesTheSelectedBookmark)
{
    TForm2 &window = open({{1, "/a", "a"}, {2, "/b", "b"}});
    window.show();
    window.activateWindow();
    // Qt delivers a window's shortcuts only while that window is active, so the key press has to
    // wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    select(1);
    QTest::keyClick(window.ListBox1, Qt::Key_Delete);
    EXPECT_EQ(layout(), "1=/a|a");
}

TEST_F(BookmarksWindowTest, MovingPastEitherEndWritesNothing)
{
    // Gapped slots: any reordering would pack them.
    open({{2, "/a", "a"}, {5, "/b", "b"}});
    // Row 0 cannot go up and row 1, the last, cannot go down. Both clicks must return before the
    // store is rewritten.
    select(0);
    form2->ButTop->click();
    select(1);
    form2->ButDown->click();
    EXPECT_EQ(layout(), "2=/a|a 5=/b|b");
    EXPECT_EQ(listed(), (QStringList{"/a", "/b"}));
}

TEST_F(BookmarksWindowTest, MovingDownPacksTheSlotsInTheListOrder)
{
    open({{1, "A", "a"}, {3, "B", "b"}});
    select(0);
    form2->StatusPanel0->setText("status");
    // A and B change places in the list, and the new order is written to slots 1 and 2; the old
    // slot 3 becomes free. The selection moves along with A, so repeated clicks carry the same
    // bookmark further.
    form2->ButDown->click();
    EXPECT_EQ(listed(), (QStringList{"B", "A"}));
    EXPECT_EQ(layout(), "1=B|b 2=A|a");
    EXPECT_EQ(form2->ListBox1->currentRow(), 1);
    EXPECT_TRUE(form2->ListBox1->item(1)->isSelected());
    // The row changes during the move, yet the status line keeps its text.
    EXPECT_EQ(form2->StatusPanel0->text(), "status");
}

TEST_F(BookmarksWindowTest, MovingUpPacksTheSlotsInTheListOrder)
{
    open({{2, "A", "a"}, {7, "B", "b"}, {9, "C", "c"}});
    // Row 2 is C, from slot 9. One step up gives A, C, B, and slots 2, 7 and 9 are packed into 1,
    // 2 and 3, including A, which did not move in the list.
    select(2);
    form2->ButTop->click();
    EXPECT_EQ(listed(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(layout(), "1=A|a 2=C|c 3=B|b");
    EXPECT_EQ(form2->ListBox1->currentRow(), 1);
}

TEST_F(BookmarksWindowTest, MoveButtonsFollowTopDownVisibleAtOpening)
{
    const struct
    {
        const char *label;
        std::optional<bool> stored;
        bool shown;
    } cases[] = {{"missing", std::nullopt, false}, {"false", false, false}, {"true", true, true}};
    for (const auto &c : cases) {
        store().deleteKey(RegistryKeys::BookmarksKey);
        // With nothing stored the value stays missing, which must count as hidden.
        if (c.stored)
            bookmarksKey().writeBool("TopDownVisible", *c.stored);
        TForm2 &window = open();
        // The window is not shown in this test, so isHidden is asked: it reports the panel's own
        // state, while isVisible would be false throughout.
        EXPECT_EQ(!window.Panel1->isHidden(), c.shown) << c.label;
    }
}

TEST_F(BookmarksWindowTest, MoveSwitchWritesTheFlagAndShowsTheButtons)
{
    TForm2 &window = open();
    // The mark starts off, so the first trigger switches the buttons on. Flag and panel must
    // change together each time.
    window.NTopDown->trigger();
    EXPECT_TRUE(bookmarksKey().readBool("TopDownVisible"));
    EXPECT_FALSE(window.Panel1->isHidden());
    window.NTopDown->trigger();
    EXPECT_FALSE(bookmarksKey().readBool("TopDownVisible"));
    EXPECT_TRUE(window.Panel1->isHidden());
}

TEST_F(BookmarksWindowTest, NamesMenuMarksFollowTheStoreWhenItOpens)
{
    TForm2 &window = open();
    // The mark is set by hand with nothing stored, which shows that opening the menu keeps it. The
    // stored false further down then turns it off.
    window.NTopDown->setChecked(true);
    emit window.NMenuName->aboutToShow();
    EXPECT_TRUE(window.NTopDown->isChecked()); // missing values leave the marks
    EXPECT_FALSE(window.NWopros_Pri_Add->isChecked());

    bookmarksKey().writeBool("TopDownVisible", false);
    bookmarksKey().writeBool("New_Name_Visible", true);
    emit window.NMenuName->aboutToShow();
    EXPECT_FALSE(window.NTopDown->isChecked());
    EXPECT_TRUE(window.NWopros_Pri_Add->isChecked());
}

TEST_F(BookmarksWindowTest, AskOnAddSwitchWritesTheFlag)
{
    TForm2 &window = open();
    window.NWopros_Pri_Add->trigger();
    EXPECT_TRUE(bookmarksKey().readBool("New_Name_Visible"));
    window.NWopros_Pri_Add->trigger();
    EXPECT_FALSE(bookmarksKey().readBool("New_Name_Visible"));
}

TEST_F(BookmarksWindowTest, ExitClosesTheWindow)
{
    TForm2 &window = open();
    window.show();
    // The spy has to be in place before the trigger. The count of one shows that the dialog ended
    // once and was not merely hidden.
    QSignalSpy finished(&window, &QDialog::finished);
    window.NClose->trigger();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(window.isVisible());
}

// A bookmarked folder named in 1251 is marked by a tooltip spelling out its bytes: markup
// among them shows as text.
TEST_F(BookmarksWindowTest, MarkupInAFolderNameShowsAsTextInItsTooltip)
{
    const LocalPath folder =
        LocalPath::fromBytes("/data/\xCC\xE0\xF0\xEA\xE0 <h1 style=\"color:red\">BIG<br><a "
                             "href=\"x\">LINK<img src=\"x\">");
    TForm2 &window = open({{1, folder.text(), "Марка"}});
    window.show();
    // The tooltip is asked for at a list item, so the window must be on screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Guards the comparison below: with an empty mark, a tooltip that did not appear would pass as
    // correct.
    ASSERT_FALSE(folder.mark().isEmpty());

    EXPECT_EQ(shownToolTip(window.ListBox1, window.ListBox1->model()->index(0, 0)), folder.mark());
}

TEST_F(BookmarksWindowTest, StoreErrorIsShownAndTheHandlerStops)
{
    // Text is stored where the window reads a switch. It must be written before open, because the
    // failing read happens while the window is being created.
    bookmarksKey().writeString("TopDownVisible", "yes");
    TForm2 &window = open({{1, "/a", "a"}});
    // The error reaches the user as a message and does not leave the constructor, so the window
    // still exists and can be examined.
    EXPECT_EQ(dialogs.messages, QStringList{"Invalid data type for 'TopDownVisible'"});
    EXPECT_EQ(window.ListBox1->count(), 0); // the load after the failed read did not run
}

} // namespace
