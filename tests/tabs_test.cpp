// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/QtPrinters.h"
#include "tabs/PageControl.h"
#include "tabs/TabLabel.h"

#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A caption and the label expected from it, both in UTF-8; `what` names the row when a check
// fails.
struct LabelCase
{
    const char *what;
    const char *caption;
    const char *label;
};

// A shortened label is the first 3 characters, ". .." and the last 31. Lengths count whole
// characters: 40 emoji take 80 UTF-16 units and still stay whole. The last row has emoji on both
// sides of the removed part, where a cut counted in units would split a pair.
const LabelCase labelCases[] = {
    {"empty", "", ""},
    {"short", "report.htm", "report.htm"},
    {"40 characters stay whole", "Annual report of the garden club 2004.ht",
     "Annual report of the garden club 2004.ht"},
    {"41 characters", "Annual report of the garden club 2004.htm",
     "Ann. ..ort of the garden club 2004.htm"},
    {"far longer", "A very long name of a page saved from the web, about tab labels.htm",
     "A v. ..m the web, about tab labels.htm"},
    {"Cyrillic", "Отчёт садового клуба за 2004 год, весна и лето.htm",
     "Отч. ..а за 2004 год, весна и лето.htm"},
    {"40 emoji are 40 characters", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀",
     "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
    {"cuts fall beside surrogate pairs", "😀😁😂🎉------🌷tttttttttttttttttttttttttt.htm",
     "😀😁😂. ..🌷tttttttttttttttttttttttttt.htm"},
};

TEST(TabLabelTest, ShortensNamesLongerThanFortyCharacters)
{
    for (const LabelCase &c : labelCases) {
        SCOPED_TRACE(c.what);
        const QString label = TabLabel(QString::fromUtf8(c.caption));
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        // toUcs4() gives one element for each character, where QString::size() would count an
        // emoji as two.
        EXPECT_LE(label.toUcs4().size(), 40);
    }
}

// The length drops at the limit: a caption of 40 characters keeps all 40, one of 41 comes out as
// 38. Rows within the limit are passed over.
TEST(TabLabelTest, ShortenedLabelIsThirtyEightCharacters)
{
    for (const LabelCase &c : labelCases) {
        const QString caption = QString::fromUtf8(c.caption);
        if (caption.toUcs4().size() > 40) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(TabLabel(caption).toUcs4().size(), 38);
        }
    }
}

// A shown window with the control and seven plain pages "1" to "7".
class PageControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(700, 400);
        auto *layout = new QVBoxLayout(&window);
        control = new PageControl(&window);
        layout->addWidget(control);
        for (int i = 0; i < 7; ++i) {
            pages[i] = new QWidget;
            control->addTab(pages[i], QString::number(i + 1));
        }
        window.show();
        // A fatal failure in SetUp() keeps the test body from running, so no case clicks in a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The state is read while the signal is being delivered, not after the click, so the cases
        // can tell whether the switch came first.
        QObject::connect(control, &PageControl::mousePressed, control, [this] {
            pressedWhileCurrent << control->currentIndex();
            showingAtPress << control->isShowing(control->currentIndex());
        });
    }

    QTabBar *bar() const { return control->tabBar(); }
    QPoint tabCentre(int page) const { return bar()->tabRect(page).center(); }

    QWidget window;
    // Belongs to `window`, as the pages do through the control; they are deleted with it.
    PageControl *control = nullptr;
    QWidget *pages[7] = {};
    QList<int> pressedWhileCurrent; // the current page each time mousePressed() arrived
    QList<bool> showingAtPress;
};

TEST_F(PageControlTest, OnlyTheCurrentPageOfAVisibleControlIsShowing)
{
    EXPECT_TRUE(control->isShowing(0));
    control->setCurrentIndex(4);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(control->isShowing(i), i == 4) << "page " << i;
    // One before the first page and one past the last: both must simply answer false.
    EXPECT_FALSE(control->isShowing(-1));
    EXPECT_FALSE(control->isShowing(7));

    // Page 4 is still the current one, but a hidden window shows no page at all.
    window.hide();
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(control->isShowing(i)) << "page " << i;
}

// Page 0 is current before the click, so a recorded 3 proves that a handler of mousePressed()
// finds the pressed tab's page already current and showing.
TEST_F(PageControlTest, PressOnATabArrivesAfterTheSwitch)
{
    QTest::mouseClick(bar(), Qt::LeftButton, {}, tabCentre(3));

    EXPECT_EQ(control->currentIndex(), 3);
    EXPECT_EQ(pressedWhileCurrent, QList<int>{3});
    EXPECT_EQ(showingAtPress, QList<bool>{true});
}

// Three presses that leave page 2 current: on its own tab, with the right button on another tab,
// and on the empty strip beside the tabs. Each must be reported exactly once.
TEST_F(PageControlTest, PressThatSwitchesNothingStillArrivesOnce)
{
    control->setCurrentIndex(2);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, tabCentre(2));
    QTest::mouseClick(bar(), Qt::RightButton, {}, tabCentre(5));
    // The bar's geometry is in the control's coordinates, so the point 20 pixels past its right
    // edge can be clicked on the control itself.
    const QRect strip = bar()->geometry();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(strip.right() + 20, strip.center().y()));

    EXPECT_EQ(control->currentIndex(), 2);
    EXPECT_EQ(pressedWhileCurrent, (QList<int>{2, 2, 2}));
}

// A plain QWidget ignores the press, which Qt then passes up to its parents; the control must not
// report it as its own.
TEST_F(PageControlTest, PressInsideAPageBelongsToThePage)
{
    QTest::mouseClick(pages[0], Qt::LeftButton, {}, pages[0]->rect().center());

    EXPECT_TRUE(pressedWhileCurrent.isEmpty());
}

TEST_F(PageControlTest, TabsStandOnTheChosenSideAndPagesStay)
{
    // The position in the array is the side's number: 0 top, 1 bottom, 2 left, 3 right.
    const QTabWidget::TabPosition sides[] = {QTabWidget::North, QTabWidget::South, QTabWidget::West,
                                             QTabWidget::East};
    EXPECT_EQ(control->tabSide(), 0);
    control->setCurrentIndex(5);
    // Ends with 0, so the way back to the top is checked as well as the way from it.
    for (int side : {2, 3, 1, 0}) {
        control->setTabSide(side);
        EXPECT_EQ(control->tabPosition(), sides[side]);
        EXPECT_EQ(control->tabSide(), side);
        EXPECT_EQ(control->currentIndex(), 5);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(control->widget(i), pages[i]);
    }
    control->setTabSide(3);
    // 4 and -1 lie just outside the range 0 to 3 and must leave the side as it was.
    control->setTabSide(4);
    control->setTabSide(-1);
    EXPECT_EQ(control->tabSide(), 3);
}

// As the tabs keep their natural width, scroll buttons are what reaches those that do not fit.
TEST_F(PageControlTest, TabsShowAHandAndNeverStretch)
{
    EXPECT_EQ(bar()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(bar()->expanding());
    EXPECT_TRUE(control->usesScrollButtons());
}

} // namespace
