// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FilterComboBox.h"
#include "support/Form1Fixture.h"

#include "browse/FileListView.h"
#include "browse/ShellTreeView.h"
#include "tabs/PageControl.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Viewed marks a row opened before, Current the row open now. Both come out of the same imageIndex
// as the extension pictures, so a mark takes the place of the row's file picture.
constexpr int Viewed = 12;
constexpr int Current = 13;

// What a screen reader finds of a row besides its name: the marks are pictures only.
QString describedRow(FileListView *list, int row)
{
    // The text is read through the accessibility interface, as assistive software reads it. A
    // missing cell gives a text of its own, so it can't pass for an unmarked row, whose
    // description is empty.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface *cell = view->tableInterface()->cellAt(row, 0);
    return cell ? cell->text(QAccessible::Description) : QStringLiteral("(no cell)");
}

} // namespace

class ListClicks : public Form1Fixture
{
protected:
    // The six .htm files become rows 0 to 5 under the start-up filter. g.pdf stays out of the list
    // until a test switches to the "pdf" filter.
    TForm1 &startOnPages()
    {
        for (const char *name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm", "f.htm", "g.pdf"})
            temp.createFile(QString::fromUtf8(name), "<p>page</p>");
        TForm1 &form = start(temp.path());
        form.show();
        return form;
    }
    // The row is selected first because ListView1Click takes its row from the selection. No mouse
    // event or layout is involved.
    void clickRow(TForm1 &form, int row)
    {
        form.Browse->ListView1->setItemIndex(row);
        form.Browse->ListView1Click(form.Browse->ListView1);
    }
};

TEST_F(ListClicks, CurrentAndViewedMarksFollowTheClicks)
{
    TForm1 &form = startOnPages();
    ASSERT_EQ(form.Browse->ListView1->count(), 6);
    clickRow(form, 2);
    EXPECT_EQ(form.windowTitle(), temp.path() + QStringLiteral("/c.htm"));
    clickRow(form, 5);
    // Row 2 was marked 13 by the first click and goes to 12 when row 5 is opened.
    EXPECT_EQ(form.Browse->ListView1->imageIndex(2), Viewed);
    EXPECT_EQ(form.Browse->ListView1->imageIndex(5), Current);
    EXPECT_EQ(describedRow(form.Browse->ListView1, 2), "просмотренный файл");
    EXPECT_EQ(describedRow(form.Browse->ListView1, 5), "текущий файл");
    EXPECT_EQ(describedRow(form.Browse->ListView1, 0), "");
    EXPECT_EQ(form.Browse->OpenedIndex, 5);
    EXPECT_EQ(form.Browse->SelectedIndex, 5);
    // The handler deselects the row it opened. If row 2 had stayed selected, the second click
    // would have found 2, the lowest selected row, instead of 5.
    EXPECT_EQ(form.Browse->ListView1->itemIndex(), -1);

    clickRow(form, 5); // the same row again stays current
    // Were the old row marked viewed after the new one is marked current, this repeated click
    // would end with 12.
    EXPECT_EQ(form.Browse->ListView1->imageIndex(5), Current);
    EXPECT_EQ(form.Browse->OpenedIndex, 5);
}

TEST_F(ListClicks, ClickWithNothingSelectedClearsOnlyTheCaption)
{
    TForm1 &form = startOnPages();
    clickRow(form, 1);
    const QString tab = form.Tabs->PageControl1->tabText(0);
    // The first click has already deselected row 1, so this call finds no selected row.
    form.Browse->ListView1Click(form.Browse->ListView1);
    EXPECT_EQ(form.Browse->SelectedIndex, -1);
    EXPECT_EQ(form.windowTitle(), QString());
    EXPECT_EQ(form.Tabs->PageControl1->tabText(0), tab);
    EXPECT_EQ(form.Browse->ListView1->imageIndex(1), Current);
    // SelectedIndex and OpenedIndex part here: the first follows the click to -1, the second stays
    // with the page still open in the tab.
    EXPECT_EQ(form.Browse->OpenedIndex, 1);
}

TEST_F(ListClicks, SeveralSelectedRowsActOnTheFirstAndKeepTheOthers)
{
    TForm1 &form = startOnPages();
    // Row 3 is selected before row 1, yet the handler must take row 1: the lowest row counts, not
    // the order of selecting.
    form.Browse->ListView1->selectionModel()->select(form.Browse->ListView1->model()->index(3, 0),
                                                     QItemSelectionModel::Select);
    form.Browse->ListView1->selectionModel()->select(form.Browse->ListView1->model()->index(1, 0),
                                                     QItemSelectionModel::Select);
    form.Browse->ListView1Click(form.Browse->ListView1);
    EXPECT_EQ(form.Browse->SelectedIndex, 1);
    EXPECT_EQ(form.Browse->ListView1->imageIndex(1), Current);
    // Only the row acted on is deselected, so row 3 is now the first selected one.
    EXPECT_EQ(form.Browse->ListView1->itemIndex(), 3);
}

TEST_F(ListClicks, FilterChangeDropsTheMarksButKeepsTheNumbers)
{
    TForm1 &form = startOnPages();
    clickRow(form, 4);
    // QComboBox emits activated for user choices only, not for an index set in code, so the
    // handler is called by hand.
    form.Browse->ComboBox1->setCurrentIndex(2); // "pdf"
    form.Browse->ComboBox1Click(form.Browse->ComboBox1);
    ASSERT_EQ(form.Browse->ListView1->count(), 1);
    EXPECT_EQ(form.Browse->ListView1->imageIndex(0), 2);
    form.Browse->ComboBox1->setCurrentIndex(0); // "htm"
    form.Browse->ComboBox1Click(form.Browse->ComboBox1);
    // Refilling gives e.htm its extension picture 0 in place of the mark 13, though OpenedIndex
    // still says 4.
    EXPECT_EQ(form.Browse->ListView1->imageIndex(4), 0);
    EXPECT_EQ(form.Browse->OpenedIndex, 4);
    // Opening row 0 marks the row numbered by OpenedIndex as viewed, so row 4 gets 12 even though
    // its current mark was lost in the refill.
    clickRow(form, 0);
    EXPECT_EQ(form.Browse->ListView1->imageIndex(4), Viewed);
}

// A filter typed into the box and put in force with Enter holds for every folder until an
// item is chosen; the box's items stay the six.
TEST_F(ListClicks, TypedFilterHoldsInEveryFolder)
{
    for (const char *name : {"a.md", "b.htm", "sub/c.MD", "sub/d.txt", "sub/e.htm"})
        temp.createFile(QString::fromUtf8(name));
    TForm1 &form = start(temp.path());
    form.show();
    // Keyboard focus takes effect in an active window, so the wait comes before setFocus and the
    // keys.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Browse->ComboBox1->setFocus();
    // With the old text selected, the typed keys replace it instead of being added to it.
    form.Browse->ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(form.Browse->ComboBox1, "md; txt");
    QTest::keyClick(form.Browse->ComboBox1, Qt::Key_Return);
    EXPECT_EQ(form.Browse->ListView1->caption(0), "a.md");
    EXPECT_EQ(form.Browse->ListView1->count(), 1);

    // Changing the root refills the list without another Enter. c.MD passes the mask made from
    // "md" because case is ignored, and e.htm stays out.
    form.Browse->ShellTreeView1->setRoot(LocalPath(temp.filePath("sub")));
    EXPECT_EQ(form.Browse->ListView1->count(), 2);
    EXPECT_EQ(form.Browse->ListView1->caption(0), "c.MD");
    EXPECT_EQ(form.Browse->ListView1->caption(1), "d.txt");
    EXPECT_EQ(form.Browse->ComboBox1->count(), 6);
    EXPECT_EQ(form.Browse->ComboBox1->currentText(), "md; txt");

    form.Browse->ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(form.Browse->ComboBox1, "HTM");
    QTest::keyClick(form.Browse->ComboBox1, Qt::Key_Return);
    // "HTM" equals the text of item 0 apart from case, so Enter chooses that item and the typed
    // filter ends.
    EXPECT_EQ(form.Browse->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.Browse->ListView1->count(), 1);
    EXPECT_EQ(form.Browse->ListView1->caption(0), "e.htm");
}

TEST_F(ListClicks, EnterAndArrowKeysActAsClicks)
{
    TForm1 &form = startOnPages();
    form.activateWindow();
    form.Browse->ListView1->setFocus();
    // Down moves from the current row, which stays put when a click deselects it, so two presses
    // go from 0 to 1 and then 2.
    form.Browse->ListView1->setCurrentIndex(form.Browse->ListView1->model()->index(0, 0));
    QTest::keyClick(form.Browse->ListView1, Qt::Key_Down);
    EXPECT_EQ(form.Browse->OpenedIndex, 1);
    QTest::keyClick(form.Browse->ListView1, Qt::Key_Down);
    EXPECT_EQ(form.Browse->OpenedIndex, 2);
    EXPECT_EQ(form.Browse->ListView1->imageIndex(1), Viewed);
    form.Browse->ListView1->setItemIndex(0);
    QTest::keyClick(form.Browse->ListView1, Qt::Key_Return);
    EXPECT_EQ(form.Browse->OpenedIndex, 0);
}

TEST_F(ListClicks, StyleCyclesAndIsRemembered)
{
    using Style = FileListView::ViewStyle;
    TForm1 &form = startOnPages();
    const struct
    {
        Style style;
        int stored;
    } cycle[] = {{Style::SmallIcon, 1}, {Style::List, 2}, {Style::Report, 0}};
    // The number stored is not the place in the cycle: the third step reaches Report and stores 0.
    for (const auto &step : cycle) {
        form.Programs->N5->trigger();
        EXPECT_EQ(form.Browse->ListView1->viewStyle(), step.style);
        // A fresh store is opened at each step while the form is still running, so the style has
        // to be written when it changes and not at closing.
        SettingsStore store(storePath());
        store.setRootKey(RegistryKeys::RootKey);
        store.openKey(RegistryKeys::ProgramsKey, false);
        EXPECT_EQ(store.readInteger(QStringLiteral("style")), step.stored);
    }
}
