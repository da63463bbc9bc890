#include "support/Form1Fixture.h"
#include "support/ScriptedWebBrowser.h"

#include "browse/FileListView.h"
#include "tabs/PageControl.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

class ViewerTabs : public Form1Fixture
{
protected:
    TForm1 &startShown()
    {
        temp.createFile(QStringLiteral("report.htm"));
        temp.createFile(QStringLiteral("Annual report of the garden club 2004.htm"));
        TForm1 &form = start(temp.path());
        form.show();
        return form;
    }
};

TEST_F(ViewerTabs, ClickShowsTheFileInTheTabOnScreenOnly)
{
    TForm1 &form = startShown();
    form.PageControl1->setCurrentIndex(2);
    const int row = 1; // "report.htm" sorts after "Annual ..."
    ASSERT_EQ(form.ListView1->caption(row), QStringLiteral("report.htm"));
    form.ListView1->setItemIndex(row);
    form.ListView1Click(form.ListView1);

    EXPECT_EQ(form.PageControl1->tabText(2), QStringLiteral("3> report.htm"));
    EXPECT_EQ(browser(2).navigations, QStringList{temp.path() + QStringLiteral("/report.htm")});
    for (int page : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(form.PageControl1->tabText(page), QString::number(page + 1));
        EXPECT_TRUE(browser(page).navigations.isEmpty());
    }

    form.PageControl1->setCurrentIndex(0);
    form.ListView1->setItemIndex(0);
    form.ListView1Click(form.ListView1);
    EXPECT_EQ(form.PageControl1->tabText(0),
              QStringLiteral("1> Ann. ..ort of the garden club 2004.htm"));
}

TEST_F(ViewerTabs, ResetClearsTabsTwoToSevenAndLeavesTheFirst)
{
    TForm1 &form = startShown();
    for (int page : {0, 4}) {
        form.PageControl1->setCurrentIndex(page);
        form.ListView1->setItemIndex(1);
        form.ListView1Click(form.ListView1);
    }
    form.C1->trigger();
    EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("1> report.htm"));
    EXPECT_EQ(browser(0).navigations.size(), 1);
    for (int page = 1; page < 7; ++page) {
        EXPECT_EQ(form.PageControl1->tabText(page), QString::number(page + 1));
        EXPECT_EQ(browser(page).navigations.last(), QString());
    }
}

TEST_F(ViewerTabs, TabSideIsChosenAndRemembered)
{
    TForm1 &form = startShown();
    form.popupLeft->trigger();
    EXPECT_EQ(form.PageControl1->tabSide(), 2);
    form.popupRicht->trigger();
    EXPECT_EQ(form.PageControl1->tabSide(), 3);
    SettingsStore store(storePath());
    store.setRootKey(RegistryKeys::RootKey);
    store.openKey(RegistryKeys::ProgramsKey, false);
    EXPECT_EQ(store.readInteger(QStringLiteral("style_page")), 3);
}

TEST_F(ViewerTabs, BackAndForwardWorkOnTheFirstBrowserAndStatusComesFromAny)
{
    TForm1 &form = startShown();
    form.PageControl1->setCurrentIndex(5);
    form.SpeedButton12->click();
    form.SpeedButton13->click();
    form.SpeedButton13->click();
    EXPECT_EQ(browser(0).backCalls, 1);
    EXPECT_EQ(browser(0).forwardCalls, 2);
    EXPECT_EQ(browser(5).backCalls, 0);

    browser(6).fireStatusText(QStringLiteral("file:///скрытая вкладка.htm"));
    EXPECT_EQ(form.StatusPanel0->text(), QStringLiteral("file:///скрытая вкладка.htm"));
}
