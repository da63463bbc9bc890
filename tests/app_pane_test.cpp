// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"

#include "browse/FileListView.h"
#include "tabs/PageControl.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Checks how the left pane of the main window collapses and expands, by button, picture and F4.
// Each test gets a window on screen from LeftPane::shown(), sets the pane's width through the
// splitter, toggles the pane, and compares flag, toolbars and expand pictures through
// expectCollapsed(). The last two tests look at where the expand pictures stand.
int paneWidth(const TForm1 &form)
{
    return form.Splitter1->sizes().value(0);
}

void dragPaneTo(TForm1 &form, int width)
{
    const QList<int> sizes = form.Splitter1->sizes();
    // The second size takes up the difference so that the total stays the same: {200, 600} dragged
    // to 260 becomes {260, 540}.
    form.Splitter1->setSizes({width, sizes[0] + sizes[1] - width});
}

void expectCollapsed(const TForm1 &form, bool collapsed)
{
    EXPECT_EQ(form.PaneExpanded, !collapsed);
    // isVisible() is true only if the window is shown too, so callers need a form from shown().
    EXPECT_EQ(form.ToolBar2->isVisible(), !collapsed);
    EXPECT_EQ(form.ToolBar3->isVisible(), !collapsed);
    EXPECT_EQ(form.Panel5->isVisible(), collapsed);
    EXPECT_EQ(form.Panel6->isVisible(), collapsed);
}

} // namespace

class LeftPane : public Form1Fixture
{
protected:
    TForm1 &shown()
    {
        TForm1 &form = start(temp.path());
        form.show();
        // ASSERT_TRUE cannot be used here, since it returns without a value and this method
        // returns a form.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }
};

TEST_F(LeftPane, CollapseKeepsTheDraggedWidthForTheExpand)
{
    TForm1 &form = shown();
    expectCollapsed(form, false);
    dragPaneTo(form, 260);
    form.SpeedButton1->click();
    expectCollapsed(form, true);
    // A collapsed pane keeps one pixel; the width to return to lives in SavedPaneWidth.
    EXPECT_EQ(paneWidth(form), 1);
    EXPECT_EQ(form.SavedPaneWidth, 260);

    form.Image2->click(); // either picture expands
    expectCollapsed(form, false);
    EXPECT_EQ(paneWidth(form), 260);
}

TEST_F(LeftPane, WideningWhileCollapsedKeepsTheCollapsedControls)
{
    TForm1 &form = shown();
    dragPaneTo(form, 240);
    form.SpeedButton1->click();
    // Widening the collapsed pane must not replace the remembered 240, which the expand below
    // brings back.
    dragPaneTo(form, 300);
    expectCollapsed(form, true);
    form.Image1->click();
    EXPECT_EQ(paneWidth(form), 240);
}

TEST_F(LeftPane, F4TogglesAndStillReachesTheFocusedControl)
{
    TForm1 &form = shown();
    dragPaneTo(form, 220);
    form.activateWindow();
    form.Browse->ListView1->setFocus();
    QSignalSpy listKeys(form.Browse->ListView1, &FileListView::keyDown);

    // Shift is held for the first press only: F4 toggles with or without it.
    QTest::keyClick(form.Browse->ListView1, Qt::Key_F4, Qt::ShiftModifier);
    expectCollapsed(form, true);
    QTest::keyClick(form.Browse->ListView1, Qt::Key_F4);
    expectCollapsed(form, false);
    EXPECT_EQ(paneWidth(form), 220);
    int f4Reached = 0;
    // The signal's first argument is the key code, and each match adds 1, so the two F4 presses
    // must give 2.
    for (const QList<QVariant> &key : listKeys)
        f4Reached += key[0].toInt() == Qt::Key_F4;
    EXPECT_EQ(f4Reached, 2);

    QTest::keyClick(form.Browse->ListView1, Qt::Key_F5); // other keys leave the pane alone
    expectCollapsed(form, false);
}

TEST_F(LeftPane, BottomExpandPictureFollowsTheBottomEdge)
{
    TForm1 &form = shown();
    form.SpeedButton1->click();
    // QRect::bottom() is one less than top plus height, but both measurements use it, so the gaps
    // compare exactly.
    const int gap = form.centralWidget()->height() - form.Panel6->geometry().bottom();
    form.resize(form.width(), form.height() + 120);
    // Lets pending layout events run before the picture's place is read.
    QTest::qWait(0);
    EXPECT_EQ(form.centralWidget()->height() - form.Panel6->geometry().bottom(), gap);
    EXPECT_EQ(form.Panel5->pos(), QPoint(1, 2));
}

// The expand pictures of a collapsed pane stand beside the first tab's label and the status
// text, wherever the tabs are, and cover neither.
TEST_F(LeftPane, ExpandPicturesCoverNeitherTheTabLabelNorTheStatusText)
{
    TForm1 &form = shown();
    form.StatusPanel0->setText(QStringLiteral("Готово"));
    auto *tabs = form.Tabs->PageControl1->findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    const auto inWindow = [&form](const QWidget *widget, const QRect &rect) {
        // tabRect() and rect() are relative to their own widgets, so both are brought into the
        // form's coordinates.
        return QRect(widget->mapTo(&form, rect.topLeft()), rect.size());
    };
    for (const int side : {0, 1, 2}) { // top, bottom, left
        SCOPED_TRACE(side);
        form.Tabs->PageControl1->setTabSide(side);
        form.SpeedButton1->click();
        QTest::qWait(0);

        const QRect label = inWindow(tabs, tabs->tabRect(0));
        const QRect status = inWindow(form.StatusPanel0, form.StatusPanel0->rect());
        for (const QFrame *picture : {form.Panel5, form.Panel6}) {
            EXPECT_FALSE(picture->geometry().intersects(label));
            EXPECT_FALSE(picture->geometry().intersects(status));
        }
        // Expands the pane again, so that the next round's click on SpeedButton1 collapses it.
        form.Image1->click();
    }
}
