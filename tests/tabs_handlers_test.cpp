// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"
#include "support/ScriptedWebBrowser.h"

#include "bookmarks/ZakladkaForm.h"
#include "browse/FileListView.h"
#include "tabs/PageControl.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

// Works the main form's viewer tabs through its list, menus, buttons and keys, and checks what
// reaches the seven scripted browsers, one behind each tab. A case starts the form on a temporary
// folder with two files, acts on the widgets and then compares the browsers' records, so a call
// that went to the wrong tab shows. Page indexes and browser() count from 0, the numbers on the
// tabs from 1.
class ViewerTabsTest : public Form1Fixture
{
protected:
    // The files are made before the form starts on their folder. Sorted by name, "Annual ..." is
    // row 0 and "report.htm" row 1, which the cases rely on. The first has 41 characters, one more
    // than a tab label shows whole. The form is shown because no page of a hidden PageControl
    // counts as showing.
    TForm1 &startShown()
    {
        temp.createFile(QStringLiteral("report.htm"));
        temp.createFile(QStringLiteral("Annual report of the garden club 2004.htm"));
        TForm1 &form = start(temp.path());
        form.show();
        return form;
    }
};

TEST_F(ViewerTabsTest, ClickShowsTheFileInTheTabOnScreenOnly)
{
    TForm1 &form = startShown();
    form.Tabs->PageControl1->setCurrentIndex(2);
    const int row = 1; // "report.htm" sorts after "Annual ..."
    ASSERT_EQ(form.Browse->ListView1->caption(row), QStringLiteral("report.htm"));
    form.Browse->ListView1->setItemIndex(row);
    form.Browse->ListView1Click(form.Browse->ListView1);

    EXPECT_EQ(form.Tabs->PageControl1->tabText(2), QStringLiteral("3> report.htm"));
    EXPECT_EQ(browser(2).navigations, QStringList{temp.path() + QStringLiteral("/report.htm")});
    // The six other tabs keep their bare numbers and their browsers get no navigation, so the
    // click reached the current page alone.
    for (int page : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(form.Tabs->PageControl1->tabText(page), QString::number(page + 1));
        EXPECT_TRUE(browser(page).navigations.isEmpty());
    }

    form.Tabs->PageControl1->setCurrentIndex(0);
    form.Browse->ListView1->setItemIndex(0);
    form.Browse->ListView1Click(form.Browse->ListView1);
    // The label drops the caption's middle and keeps 3 + 4 + 31 = 38 characters; the "1> " in
    // front is not counted in that.
    EXPECT_EQ(form.Tabs->PageControl1->tabText(0),
              QStringLiteral("1> Ann. ..ort of the garden club 2004.htm"));
}

TEST_F(ViewerTabsTest, ResetClearsTabsTwoToSevenAndLeavesTheFirst)
{
    TForm1 &form = startShown();
    // Of tabs 2 to 7 only the fifth gets a file, so the reset is checked on used and unused tabs
    // alike.
    for (int page : {0, 4}) {
        form.Tabs->PageControl1->setCurrentIndex(page);
        form.Browse->ListView1->setItemIndex(1);
        form.Browse->ListView1Click(form.Browse->ListView1);
    }
    form.Bookmarks->C1->trigger();
    EXPECT_EQ(form.Tabs->PageControl1->tabText(0), QStringLiteral("1> report.htm"));
    // Still the one navigation from the click: the reset neither clears nor reloads the first tab.
    EXPECT_EQ(browser(0).navigations.size(), 1);
    for (int page = 1; page < 7; ++page) {
        EXPECT_EQ(form.Tabs->PageControl1->tabText(page), QString::number(page + 1));
        // Each of the six must have been sent an empty path, even those that had shown nothing;
        // last() needs at least one navigation in the list.
        EXPECT_EQ(browser(page).navigations.last(), QString());
    }
}

TEST_F(ViewerTabsTest, TabSideIsChosenAndRemembered)
{
    TForm1 &form = startShown();
    form.Tabs->popupLeft->trigger();
    EXPECT_EQ(form.Tabs->PageControl1->tabSide(), 2);
    form.Tabs->popupRicht->trigger();
    EXPECT_EQ(form.Tabs->PageControl1->tabSide(), 3);
    // A second store on the same path reads the setting while the form is still open, so the
    // choice must be written when it is made, not when the form closes.
    SettingsStore store(storePath());
    store.setRootKey(RegistryKeys::RootKey);
    store.openKey(RegistryKeys::ProgramsKey, false);
    EXPECT_EQ(store.readInteger(QStringLiteral("style_page")), 3);
}

TEST_F(ViewerTabsTest, BackAndForwardWorkOnTheFirstBrowserAndStatusComesFromAny)
{
    TForm1 &form = startShown();
    // The sixth tab is on screen, yet both buttons must act on browser 0. Differing counts, one
    // back and two forward, would reveal swapped buttons.
    form.Tabs->PageControl1->setCurrentIndex(5);
    form.Tabs->SpeedButton12->click();
    form.Tabs->SpeedButton13->click();
    form.Tabs->SpeedButton13->click();
    EXPECT_EQ(browser(0).backCalls, 1);
    EXPECT_EQ(browser(0).forwardCalls, 2);
    EXPECT_EQ(browser(5).backCalls, 0);

    // Status texts follow another rule than the buttons: this tab is hidden, and its text still
    // reaches the status bar.
    browser(6).fireStatusText(QStringLiteral("file:///скрытая вкладка.htm"));
    EXPECT_EQ(form.StatusPanel0->text(), QStringLiteral("file:///скрытая вкладка.htm"));
}

// A book names itself on its own tab, and the name goes when the tab shows another file.
TEST_F(ViewerTabsTest, ABooksTitleIsItsTabsToolTip)
{
    TForm1 &form = startShown();
    browser(4).fireTitle(QStringLiteral("Война и мир"));
    EXPECT_EQ(form.Tabs->PageControl1->tabToolTip(4), QStringLiteral("Война и мир"));
    EXPECT_EQ(form.Tabs->PageControl1->tabToolTip(3), QString());
    browser(4).fireTitle(QString());
    EXPECT_EQ(form.Tabs->PageControl1->tabToolTip(4), QString());
}

// A hovered link may run to thousands of characters, and a file name may hold a line break:
// the status bar shortens the text to one line of the window's width, and the window keeps
// its size. The panel keeps the whole text, which screen readers read as its name. The
// bookmarks window's status bar is the same.
TEST_F(ViewerTabsTest, ALongStatusTextNeverWidensTheWindow)
{
    TForm1 &form = startShown();
    const std::unique_ptr<TForm2> window2(form.Bookmarks->CreateBookmarksWindow());
    TForm2 &bookmarks = *window2;
    bookmarks.show();
    // Each row pairs a window with the way a text gets into its panel, through a browser for Form1
    // and directly for Form2, so that one loop checks both.
    const struct
    {
        const char *name;
        QWidget *window;
        QLabel *panel;
        std::function<void(const QString &)> say;
    } windows[] = {
        {"Form1", &form, form.StatusPanel0,
         [&](const QString &text) { browser(0).fireStatusText(text); }},
        {"Form2", &bookmarks, bookmarks.StatusPanel0,
         [&](const QString &text) { bookmarks.StatusPanel0->setText(text); }},
    };
    const QString link = "file:///" + QString(4000, u'ж') + ".htm";
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window));
        // Taken once the window is exposed and before any long text is set, so both texts are
        // measured against the same starting size.
        const QSize size = w.window->size();
        // The minimum is compared too, since a panel that raised it would keep the user from
        // making the window narrow again.
        const QSize minimum = w.window->minimumSizeHint();
        for (const QString &text : {link, link + "\n" + link}) {
            w.say(text);
            // Layout changes are posted as events, so a window that was going to grow would do so
            // only once these have run.
            QCoreApplication::processEvents();

            EXPECT_EQ(w.window->size(), size);
            EXPECT_EQ(w.window->minimumSizeHint(), minimum);
            EXPECT_EQ(w.panel->text(), text);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(w.panel)->text(QAccessible::Name),
                      text);
        }
    }
}

TEST_F(ViewerTabsTest, PageToolsActOnTheTabOnScreenByKeysAndPageMenu)
{
    TForm1 &form = startShown();
    // Shortcuts fire only in the active window, so the key presses below would do nothing without
    // this.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Tabs->PageControl1->setCurrentIndex(3);
    // The focus is in the list, not in the page, so the shortcuts must work from there and must
    // not reach the list as keys of its own.
    form.Browse->ListView1->setFocus();
    QList<int> listKeys; // keys the list saw, besides the modifiers held for the tools
    QObject::connect(form.Browse->ListView1, &FileListView::keyDown, &form, [&](int key) {
        if (key != Qt::Key_Control && key != Qt::Key_Shift)
            listKeys << key;
    });

    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *call;
    };
    // Plus and Equal both zoom in, because many keyboards have the plus sign on the shifted equals
    // key.
    const Key keys[] = {
        {Qt::Key_F, Qt::ControlModifier, "showFindBar"},
        {Qt::Key_F3, Qt::NoModifier, "findNext"},
        {Qt::Key_F3, Qt::ShiftModifier, "findPrevious"},
        {Qt::Key_Plus, Qt::ControlModifier, "zoom 1"},
        {Qt::Key_Equal, Qt::ControlModifier, "zoom 1"},
        {Qt::Key_Minus, Qt::ControlModifier, "zoom -1"},
        {Qt::Key_0, Qt::ControlModifier, "zoom 0"},
        {Qt::Key_P, Qt::ControlModifier, "print"},
    };
    QStringList expected;
    for (const Key &k : keys) {
        QTest::keyClick(form.Browse->ListView1, Qt::Key(k.key), k.modifiers);
        expected << QString::fromLatin1(k.call);
    }
    form.Tabs->NSavePdf->trigger();
    expected << QStringLiteral("saveAsPdf");
    // Comparing the whole list in order also catches a key that called its tool twice or called a
    // second one.
    EXPECT_EQ(browser(3).toolCalls, expected);
    EXPECT_TRUE(listKeys.isEmpty());
    for (int page : {0, 1, 2, 4, 5, 6})
        EXPECT_TRUE(browser(page).toolCalls.isEmpty());

    // The list keeps its own keys.
    for (const int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_F4})
        QTest::keyClick(form.Browse->ListView1, Qt::Key(key));
    EXPECT_EQ(listKeys, (QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_F4}));
    // Unchanged since the last check, so none of the list's own keys set off a page tool.
    EXPECT_EQ(browser(3).toolCalls, expected);

    // Every page offers the same tools in its own menu.
    for (int page = 0; page < 7; ++page) {
        // The actions are compared by pointer, so every page must offer the form's own actions and
        // not copies with the same text.
        const QList<QAction *> &actions = browser(page).pageActions;
        for (QAction *tool :
             {form.Tabs->NFind, form.Tabs->NFindNext, form.Tabs->NFindPrevious, form.Tabs->NZoomIn,
              form.Tabs->NZoomOut, form.Tabs->NZoomReset, form.Tabs->NPrint, form.Tabs->NSavePdf})
            EXPECT_TRUE(actions.contains(tool)) << tool->text().toStdString();
    }
    EXPECT_EQ(form.Tabs->NFind->text(), QStringLiteral("Найти на странице..."));
    EXPECT_EQ(form.Tabs->NSavePdf->text(), QStringLiteral("Сохранить как PDF..."));
}
