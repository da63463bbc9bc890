// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FilterComboBox.h"
#include "support/Form1Fixture.h"
#include "support/PaintedPixels.h"
#include "support/ScriptedWebBrowser.h"

#include "app/WindowLayout.h"
#include "system/CommandLine.h"
#include "system/ListarVersion.h"

#include "browse/FileListView.h"
#include "browse/ImageListsmal.h"
#include "browse/ShellTreeView.h"
#include "system/DesktopFolder.h"
#include "tabs/PageControl.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using StartUp = Form1Fixture;

TEST_F(StartUp, WithoutArgumentTheTreeShowsTheDesktop)
{
    TForm1 &form = start();
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.Browse->InitialRoot.text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.Browse->LastFolder.text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.TabFolders->SlotFolder[0].text(), desktopFolder());
    EXPECT_EQ(form.windowTitle(), desktopFolder());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
}

TEST_F(StartUp, ArgumentRootsTheTree)
{
    const QString web = temp.createDir(QStringLiteral("Web"));
    const QString page = temp.createFile(QStringLiteral("Web/page.htm"));
    struct Case
    {
        QString argument, root, path;
    } cases[] = {
        {page, web + '/', web},      // a file: its folder, with the trailing "/"
        {web, web, web},             // a folder as given
        {web + '/', web + '/', web}, // a trailing "/" is kept in the root text
        {QStringLiteral("RFDESKTOP"), ShellTreeView::DesktopRoot.text(), desktopFolder()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        TForm1 &form = start(c.argument);
        EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), c.root);
        EXPECT_EQ(form.Browse->LastFolder.text(), c.root);
        EXPECT_EQ(form.TabFolders->SlotFolder[0].text(), c.path);
        EXPECT_EQ(form.Browse->InitialRoot.text(), ShellTreeView::DesktopRoot.text());
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

// A start on a file shows it in tab 1 with the window and marks its row current. A file the
// filter in force hides puts "*.*" in force for that start only: the next start has the
// filter it was left with.
TEST_F(StartUp, ArgumentFileIsListedAndShownInTabOne)
{
    const QString web = temp.createDir(QStringLiteral("Web"));
    temp.createFile(QStringLiteral("Web/index.htm"));
    const struct
    {
        const char *file;
        QString filter; // the filter in force afterwards
        int rows;
    } cases[] = {
        {"page.htm", QString(), 2},
        {"notes.txt", QStringLiteral("*.*"), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = temp.createFile(QStringLiteral("Web/") + QString::fromUtf8(c.file));
        TForm1 &form = start(file);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

        EXPECT_EQ(form.Browse->ComboBox1->filterText(), c.filter);
        ASSERT_EQ(form.Browse->ListView1->count(), c.rows);
        const int row = form.Browse->ListView1->rowOf(LocalPath(file).fileName());
        ASSERT_NE(row, -1);
        EXPECT_EQ(form.Browse->ListView1->imageIndex(row), ImageListsmal::CurrentMark);
        EXPECT_EQ(form.Browse->OpenedIndex, row);
        EXPECT_EQ(form.Browse->SelectedIndex, row);
        EXPECT_EQ(form.windowTitle(), file);
        EXPECT_EQ(form.Tabs->PageControl1->tabText(0),
                  QStringLiteral("1> ") + QString::fromUtf8(c.file));
        EXPECT_EQ(browser(0).navigations, QStringList{file});
        EXPECT_TRUE(dialogs.messages.isEmpty());

        TForm1 &next = start(web);
        EXPECT_EQ(next.Browse->ComboBox1->filterText(), QString());
        QFile::remove(file);
    }
}

TEST_F(StartUp, RejectedArgumentIsReportedAndTheWindowStillOpens)
{
    const QString missing = temp.filePath(QStringLiteral("no such folder"));
    TForm1 &form = start(missing);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Error setting path: \"%1\"").arg(missing));
    EXPECT_EQ(form.Browse->ShellTreeView1->root().text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.Browse->LastFolder.text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.TabFolders->SlotFolder[0].text(), desktopFolder());
    ASSERT_TRUE(form.SettingsStore);
    EXPECT_TRUE(form.SettingsStore->openKey(RegistryKeys::ProgramsKey, false));
}

TEST_F(StartUp, FirstStartCreatesTheProgramAndBookmarkKeysWithDefaults)
{
    TForm1 &form = start(temp.path());
    SettingsStore store(storePath());
    store.setRootKey(RegistryKeys::RootKey);
    EXPECT_TRUE(store.openKey(RegistryKeys::ProgramsKey, false));
    EXPECT_TRUE(store.openKey(RegistryKeys::BookmarksKey, false));
    EXPECT_TRUE(form.Files->CopyTargetFolder.isEmpty());
    EXPECT_FALSE(form.TabFolders->RememberTabFolders);
    EXPECT_FALSE(form.StatusBar1->isHidden());
    EXPECT_EQ(form.Browse->ListView1->viewStyle(), FileListView::ViewStyle::Report);
    EXPECT_EQ(form.Tabs->PageControl1->tabSide(), 0);
}

TEST_F(StartUp, StoredOptionsAreApplied)
{
    using Style = FileListView::ViewStyle;
    struct Case
    {
        int style, side;
        Style wantStyle;
        int wantSide;
    } cases[] = {{1, 3, Style::SmallIcon, 3},
                 {2, 1, Style::List, 1},
                 {0, 2, Style::Report, 2},
                 {5, 9, Style::Report, 0}, // unknown numbers keep the design settings
                 {-1, -1, Style::Report, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        prepareStore(RegistryKeys::ProgramsKey, [&](SettingsStore &store) {
            store.writeInteger(QStringLiteral("style"), c.style);
            store.writeInteger(QStringLiteral("style_page"), c.side);
        });
        TForm1 &form = start(temp.path());
        EXPECT_EQ(form.Browse->ListView1->viewStyle(), c.wantStyle);
        EXPECT_EQ(form.Tabs->PageControl1->tabSide(), c.wantSide);
    }
}

// Either key may be missing, as on a first start, or in a store put together from a
// registry file: the one that is there is read all the same, and the other is made.
TEST_F(StartUp, StoredFoldersAndSwitchesAreLoaded)
{
    struct Case
    {
        const char *name;
        bool programs, bookmarks;
    } cases[] = {{"both keys", true, true},
                 {"only the program key", true, false},
                 {"only the bookmark key", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.reset(); // closes the store before it goes
        QFile::remove(storePath());
        if (c.programs)
            prepareStore(RegistryKeys::ProgramsKey, [&](SettingsStore &store) {
                store.writeString(QStringLiteral("DirCopyPaste"), QStringLiteral("/srv/копии"));
                store.writeBool(QStringLiteral("memori4_5"), true);
                store.writeInteger(QStringLiteral("style"), 2);
            });
        if (c.bookmarks)
            prepareStore(RegistryKeys::BookmarksKey, [](SettingsStore &store) {
                store.writeBool(QStringLiteral("NStatusBarVisible"), false);
            });
        TForm1 &form = start(temp.path());
        EXPECT_EQ(form.Files->CopyTargetFolder.text(),
                  c.programs ? QStringLiteral("/srv/копии") : QString());
        EXPECT_EQ(form.TabFolders->RememberTabFolders, c.programs);
        EXPECT_EQ(form.Browse->ListView1->viewStyle(),
                  c.programs ? FileListView::ViewStyle::List : FileListView::ViewStyle::Report);
        EXPECT_EQ(form.StatusBar1->isHidden(), c.bookmarks);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
        SettingsStore store(storePath());
        store.setRootKey(RegistryKeys::RootKey);
        EXPECT_TRUE(store.openKey(RegistryKeys::ProgramsKey, false));
        EXPECT_TRUE(store.openKey(RegistryKeys::BookmarksKey, false));
    }
}

TEST_F(StartUp, ValueOfWrongTypeStopsTheOptionsThere)
{
    prepareStore(RegistryKeys::ProgramsKey, [](SettingsStore &store) {
        store.writeString(QStringLiteral("style"), QStringLiteral("1"));
        store.writeInteger(QStringLiteral("style_page"), 3);
    });
    TForm1 &form = start(temp.path());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Invalid data type for 'style'")});
    EXPECT_EQ(form.Tabs->PageControl1->tabSide(), 0);
    EXPECT_TRUE(form.SettingsStore);
    EXPECT_EQ(form.Browse->LastFolder.text(), temp.path());
}

TEST_F(StartUp, DamagedStoreIsKeptAsideAndAFreshOneStarts)
{
    QFile garbage(storePath());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();

    TForm1 &form = start(temp.path());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("повреждён")));
    const auto keptAs = form.SettingsStore->damagedFileKeptAs();
    ASSERT_TRUE(keptAs);
    QFile kept(*keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, 'x'));
    EXPECT_TRUE(form.SettingsStore->openKey(RegistryKeys::ProgramsKey, false));
}

TEST_F(StartUp, FolderWhereTheStoreShouldBeIsSetAsideAndAFreshOneStarts)
{
    temp.createFile(QStringLiteral("registry.sqlite/mine.txt"), "kept");
    TForm1 &form = start(temp.path());
    const auto keptAs = form.SettingsStore->damagedFileKeptAs();
    ASSERT_TRUE(keptAs);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("На месте файла настроек \"%1\" был не файл (например, "
                                         "папка). Всё, что там было, сохранено как \"%2\", "
                                         "программа начинает с настройками по умолчанию.")
                              .arg(storePath(), *keptAs)});
    EXPECT_TRUE(QFileInfo::exists(*keptAs + QStringLiteral("/mine.txt")));
    ASSERT_TRUE(form.SettingsStore->openKey(RegistryKeys::ProgramsKey, false));
    form.SettingsStore->writeInteger(QStringLiteral("style"), 1);
}

// ---- the window as it was left ----

TEST(WindowPlacement, StoredGeometryStaysReachable)
{
    const QRect laptop(0, 0, 1366, 740);
    const QRect right(1366, 0, 1920, 1050);
    const struct
    {
        const char *what;
        QRect stored;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"on the screen", {100, 80, 900, 600}, {laptop}, {100, 80, 900, 600}},
        {"partly off to the right", {1200, 80, 900, 600}, {laptop}, {1200, 80, 900, 600}},
        {"on the second screen", {1500, 100, 1200, 800}, {laptop, right}, {1500, 100, 1200, 800}},
        {"second screen gone", {1500, 100, 1200, 700}, {laptop}, {83, 20, 1200, 700}},
        {"too little of it on the screen", {1300, 80, 900, 600}, {laptop}, {233, 70, 900, 600}},
        {"top above the screen", {100, -20, 900, 600}, {laptop}, {233, 70, 900, 600}},
        {"top too low to take hold", {100, 720, 900, 600}, {laptop}, {233, 70, 900, 600}},
        {"far away", {-5000, 9000, 900, 600}, {laptop, right}, {233, 70, 900, 600}},
        {"larger than the screen", {0, 0, 1920, 1050}, {laptop}, {0, 0, 1366, 740}},
        {"larger and off the screen", {3000, 0, 1920, 1050}, {laptop}, {0, 0, 1366, 740}},
        {"no screens", {3000, 0, 900, 600}, {}, {3000, 0, 900, 600}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placedOnScreens(c.stored, c.screens), c.placed) << c.what;
}

namespace {

void showAndSettle(TForm1 &form)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
}

} // namespace

// Size, place, pane sizes and maximised state are written once a change has settled, and
// the next start puts the window back so.
TEST_F(StartUp, WindowComesBackAsItWasLeft)
{
    {
        TForm1 &form = start(temp.path());
        showAndSettle(form);
        setPaneSize(form.Splitter1, 0, 240);
        setPaneSize(form.Splitter2, 1, 260);
        form.setGeometry(40, 50, 700, 420);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return storedNumber(RegistryKeys::ProgramsKey, "Form1Width") == 700; }));
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Form1Left"), 40);
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Form1Top"), 50);
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Form1Height"), 420);
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Form1Maximized"), 0);
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Panel2Width"), 240);
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Panel3Height"), 260);
        // A collapsed pane is remembered by the width it comes back with.
        form.SpeedButton1Click(form.SpeedButton1);
        form.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return storedNumber(RegistryKeys::ProgramsKey, "Form1Maximized") == 1; }));
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Form1Width"), 700);
        EXPECT_EQ(storedNumber(RegistryKeys::ProgramsKey, "Panel2Width"), 240);
    }

    TForm1 &next = start(temp.path());
    showAndSettle(next);
    EXPECT_TRUE(next.isMaximized());
    EXPECT_EQ(next.normalGeometry(), QRect(40, 50, 700, 420));
    EXPECT_EQ(next.Splitter1->sizes()[0], 240);
    EXPECT_EQ(next.Splitter2->sizes()[1], 260);
}

// The first start keeps the design size, centred; a stored place no screen shows any more is
// brought back onto the screen.
TEST_F(StartUp, WindowPlaceIsAlwaysWithinReach)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TForm1 &first = start(temp.path());
    EXPECT_EQ(first.size(), QSize(869, 525));
    EXPECT_EQ(first.geometry().center(), screen.center());

    prepareStore(RegistryKeys::ProgramsKey, [](SettingsStore &store) {
        store.writeInteger(QStringLiteral("Form1Left"), 5000);
        store.writeInteger(QStringLiteral("Form1Top"), 3000);
        store.writeInteger(QStringLiteral("Form1Width"), 500);
        store.writeInteger(QStringLiteral("Form1Height"), 300);
    });
    TForm1 &moved = start(temp.path());
    EXPECT_EQ(moved.size(), QSize(500, 300));
    EXPECT_EQ(moved.geometry().center(), screen.center());
}

// A window stored wider than its screen (a long status text once widened it, squeezing the
// left pane to 1 pixel) comes back no larger than the screen with both panes usable,
// maximised or not; and no size larger than the screen is written back.
TEST_F(StartUp, AWindowStoredLargerThanTheScreenComesBackUsable)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *what;
        bool maximized;
        int leftPane;
    } cases[] = {
        {"left pane squeezed", false, 1},
        {"left pane squeezed, maximised", true, 1},
        {"left pane wider than the screen", false, 28000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prepareStore(RegistryKeys::ProgramsKey, [&](SettingsStore &store) {
            store.writeInteger(QStringLiteral("Form1Left"), -31);
            store.writeInteger(QStringLiteral("Form1Top"), 139);
            store.writeInteger(QStringLiteral("Form1Width"), 28485);
            store.writeInteger(QStringLiteral("Form1Height"), 525);
            store.writeBool(QStringLiteral("Form1Maximized"), c.maximized);
            store.writeInteger(QStringLiteral("Panel2Width"), c.leftPane);
            store.writeInteger(QStringLiteral("Panel3Height"), 217);
        });

        TForm1 &form = start(temp.path());
        showAndSettle(form);

        EXPECT_EQ(form.isMaximized(), c.maximized);
        EXPECT_LE(form.normalGeometry().width(), screen.width());
        EXPECT_GE(form.Browse->ListView1->width(), 100);
        EXPECT_GE(form.Tabs->PageControl1->width(), 100);
        EXPECT_EQ(form.Splitter2->sizes().value(1), 217); // it still fits

        form.showNormal();
        form.setGeometry(60, 70, 28485, 525);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return storedNumber(RegistryKeys::ProgramsKey, "Form1Left") == 60; }));
        EXPECT_LE(storedNumber(RegistryKeys::ProgramsKey, "Form1Width"), screen.width());
    }
}

// The filter in force, an item or a typed one, is written when it changes and comes back.
TEST_F(StartUp, FilterComesBackAsItWasLeft)
{
    for (const char *name : {"a.htm", "b.pdf", "c.md"})
        temp.createFile(QString::fromUtf8(name));
    const struct
    {
        const char *typed;
        int item;
        const char *listed;
    } cases[] = {{"PDF", 2, "b.pdf"}, {"md", -1, "c.md"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TForm1 &form = start(temp.path());
        form.Browse->ComboBox1->lineEdit()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(form.Browse->ComboBox1, Qt::Key_Return);
        ASSERT_EQ(form.Browse->ListView1->caption(0), QString::fromUtf8(c.listed));

        TForm1 &next = start(temp.path());
        EXPECT_EQ(next.Browse->ComboBox1->currentIndex(), c.item);
        EXPECT_EQ(next.Browse->ListView1->count(), 1);
        EXPECT_EQ(next.Browse->ListView1->caption(0), QString::fromUtf8(c.listed));
    }
}

TEST_F(StartUp, DriveButtonsFollowTheFixedVolumes)
{
    TForm1 &form = start(temp.path());
    const QStringList three = {"/", "/home", "/mnt/data"};
    const QStringList seven = {"/", "/a", "/b", "/c", "/d", "/e", "/f"};
    for (const QStringList &volumes : {three, seven, QStringList()}) {
        for (int k = 1; k <= 6; ++k)
            form.Browse->SetupDriveButton(k, volumes);
        for (int k = 1; k <= 6; ++k) {
            const bool present = k <= volumes.size();
            QToolButton *button = form.Browse->DriveButtons[k - 1];
            if (!present && !button)
                continue; // never needed yet, so never built
            ASSERT_NE(button, nullptr) << k;
            EXPECT_EQ(button->text(), present ? volumes[k - 1] : QString());
            EXPECT_EQ(!button->isHidden(), present);
            EXPECT_EQ(!form.Browse->DriveDividers[k - 1]->isHidden(), present);
        }
    }
}

// Each drive button is built when its volume first needs it; built in any order, the
// buttons and their dividers stand in drive order after the home button.
TEST_F(StartUp, DriveButtonsStandInDriveOrder)
{
    TForm1 &form = start(temp.path());
    const QStringList six = {"/", "/a", "/b", "/c", "/d", "/e"};
    for (int k = 6; k >= 1; --k)
        form.Browse->SetupDriveButton(k, six);
    const QLayout *bar = form.ToolBar2->layout();
    int at = bar->indexOf(form.Browse->SpeedButton14);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(bar->indexOf(form.Browse->DriveButtons[k]), ++at) << k;
        EXPECT_EQ(bar->indexOf(form.Browse->DriveDividers[k]), ++at) << k;
    }
}

// What a screen reader finds for each control: a picture-only button is named by its hint, a
// button with a caption by the caption and described by its hint.
TEST_F(StartUp, EveryControlIsNamedForScreenReaders)
{
    TForm1 &form = start(temp.path());
    form.Browse->SetupDriveButton(1, {QStringLiteral("/home")});
    form.Tabs->WebBrowser1StatusTextChange(form.Tabs->PageControl1->widget(0),
                                           QStringLiteral("Готово"));
    struct Case
    {
        QWidget *control;
        const char16_t *name, *description;
    } cases[] = {
        {form.Browse->SpeedButton14, u"Домой", u"Домой"},
        {form.Browse->DriveButtons[0], u"/home", u""},
        {form.Bookmarks->LabelZakladki, u"Закладки", u""},
        {form.Bookmarks->LabelAddZakladka, u"Управление", u""},
        {form.Browse->ButTreeBack, u"Вверх", u"Вверх"},
        {form.Browse->ShellTreeView1, u"Папки", u""},
        {form.Browse->ListView1, u"Файлы", u""},
        {form.Browse->ComboBox1, u"Фильтр файлов",
         u"Выберите фильтр или введите расширения и маски через запятую, точку с запятой или "
         u"пробел и нажмите Enter"},
        {form.Browse->ComboBox1->lineEdit(), u"Фильтр файлов", u""},
        {form.Tabs->SpeedButton12, u"Назад", u"Назад"},
        {form.Tabs->SpeedButton13, u"Вперёд", u"Вперёд"},
        {form.SpeedButton1, u"Свернуть панель", u"Свернуть панель"},
        {form.Files->ButCopy, u"Copy", u"Копировать в..."},
        {form.Files->ButPaste, u"Paste", u"Переместить в..."},
        {form.Files->ButDel, u"Удалить", u"Удалить"},
        {form.Files->SpButRename, u"Переименовать  <только имя файла без связанных папок>",
         u"Переименовать  <только имя файла без связанных папок>"},
        {form.Files->ButUndo, u"Отменить", u"Отменить (Ctrl+Z)"},
        {form.Image1, u"Развернуть панель", u"Развернуть панель"},
        {form.Image2, u"Развернуть панель", u"Развернуть панель"},
        {form.StatusPanel0, u"Готово", u"Строка состояния"}, // named by the text it shows
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->text(QAccessible::Name), QString::fromUtf16(c.name));
        EXPECT_EQ(seen->text(QAccessible::Description), QString::fromUtf16(c.description));
    }
    // The filter box's text is its value, read and edited through the line inside it.
    QAccessibleInterface *filter = QAccessible::queryAccessibleInterface(form.Browse->ComboBox1);
    EXPECT_EQ(filter->role(), QAccessible::ComboBox);
    EXPECT_EQ(filter->text(QAccessible::Value), QStringLiteral("htm"));
    EXPECT_EQ(filter->indexOfChild(
                  QAccessible::queryAccessibleInterface(form.Browse->ComboBox1->lineEdit())),
              0);
    // Its items are reachable under it, in its drop-down list, which start-up did not make:
    // it is made when a reader first asks for it.
    EXPECT_EQ(form.Browse->ComboBox1->findChild<QAbstractItemView *>(), nullptr);
    ASSERT_EQ(filter->childCount(), 2);
    QAccessibleInterface *list = filter->child(1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(filter->indexOfChild(list), 1);
    EXPECT_EQ(list->parent()->object(), form.Browse->ComboBox1);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i)
        items << list->child(i)->text(QAccessible::Name);
    EXPECT_EQ(items, (QStringList{"htm", "htm,jpg..", "pdf", "Jpg,cif", "txt", "*.*"}));
}

// No button is blank: each shows its caption or its picture (a picture the program cannot
// find would leave a picture-only button empty).
TEST_F(StartUp, EveryButtonShowsACaptionOrAPicture)
{
    TForm1 &form = start(temp.path());
    form.Browse->SetupDriveButton(1, {QStringLiteral("/home")});
    const QList<QToolButton *> buttons = form.findChildren<QToolButton *>();
    ASSERT_GT(buttons.size(), 12);
    for (QToolButton *button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        if (!button->text().isEmpty() || button->arrowType() != Qt::NoArrow)
            continue;
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(paintedPixels(picture), 0);
    }
}

// How the command line is read: the words after the program's name that Qt left, "--" and
// the words after it.
TEST(CommandLineTest, ArgumentsOptionsAndDoubleDash)
{
    using Action = CommandLine::Action;
    const QString cwd = QStringLiteral("/home/я/work");
    struct Case
    {
        QStringList words;
        Action action;
        QString startPath; // or the problem for WrongUsage
    } cases[] = {
        {{}, Action::Start, ""},
        {{""}, Action::Start, ""},
        {{"/srv/Web/"}, Action::Start, "/srv/Web/"}, // absolute: as given
        {{"."}, Action::Start, "/home/я/work"},
        {{"docs"}, Action::Start, "/home/я/work/docs"},
        {{"docs/page.htm"}, Action::Start, "/home/я/work/docs/page.htm"},
        {{"../up/./x"}, Action::Start, "/home/я/up/x"},
        // A folder named in 1251 comes as the text of its bytes and stays so.
        {{LocalPath::fromBytes("\xC4\xEE\xEA/./\xCE\xF2").text()},
         Action::Start,
         "/home/я/work/" + LocalPath::fromBytes("\xC4\xEE\xEA/\xCE\xF2").text()},
        {{"-"}, Action::Start, "/home/я/work/-"},
        {{"--", "-reverse"}, Action::Start, "/home/я/work/-reverse"},
        {{"--", "--help"}, Action::Start, "/home/я/work/--help"},
        {{"--", "--", "x"}, Action::WrongUsage, "лишний аргумент «x»"},
        {{"--webEngineArgs", "--disable-gpu", "-x", "--", "/a"}, Action::Start, "/a"},
        {{"/a", "--webEngineArgs", "--no-sandbox"}, Action::Start, "/a"},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h", "/a", "/b", "-x"}, Action::ShowHelp, ""}, // help wins over everything
        {{"--version", "/a"}, Action::ShowVersion, ""},
        {{"--version", "--help"}, Action::ShowHelp, ""},
        {{"-reverse"}, Action::WrongUsage, "неизвестный параметр «-reverse»"},
        {{"/a", "--bogus"}, Action::WrongUsage, "неизвестный параметр «--bogus»"},
        {{"/a", "/b"}, Action::WrongUsage, "лишний аргумент «/b»"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const CommandLine line = CommandLine::parse(c.words, cwd);
        EXPECT_EQ(line.action, c.action);
        if (c.action == Action::WrongUsage) {
            EXPECT_TRUE(line.problem.startsWith(c.startPath)) << line.problem.toStdString();
        } else {
            EXPECT_EQ(line.startPath, c.startPath);
            EXPECT_TRUE(line.problem.isEmpty());
        }
    }
}

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// The real program with `arguments` in `workingFolder`, its store under `config`; with
// `display` false there is no display at all, so making a window would fail.
void startProgram(QProcess &program, const QStringList &arguments, const QString &config,
                  const QString &workingFolder = {}, bool display = true)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(workingFolder);
    program.start(QStringLiteral(LISTAR_PROGRAM), arguments);
}

ProgramRun runToEnd(const QStringList &arguments, const QString &config, bool display)
{
    QProcess program;
    startProgram(program, arguments, config, {}, display);
    EXPECT_TRUE(program.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

// Waits until the running program has made its keys in the store, so it is up with its
// window; false if it ended instead.
bool comesUp(QProcess &program, const QString &store)
{
    bool keysThere = false;
    for (int i = 0; i < 100 && !keysThere; ++i) {
        program.waitForFinished(100);
        if (program.state() != QProcess::Running) {
            ADD_FAILURE() << program.readAllStandardError().data();
            return false;
        }
        if (QFileInfo::exists(store)) {
            SettingsStore settings(store);
            settings.setRootKey(RegistryKeys::RootKey);
            keysThere = settings.openKey(RegistryKeys::ProgramsKey, false) &&
                        settings.openKey(RegistryKeys::BookmarksKey, false);
        }
    }
    return keysThere;
}

} // namespace

// Help and version come out on standard output without a window: with no display at all,
// making one would end the program with an error.
TEST(Program, AnswersHelpAndVersionWithoutAWindow)
{
    TempDir temp;
    const struct
    {
        QStringList arguments;
        QString out;
    } cases[] = {
        {{"--help"}, helpText()},
        {{"-h"}, helpText()},
        {{"--version"}, versionText("listar")},
        {{"-platform", "none", "/nowhere", "--version"}, versionText("listar")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = runToEnd(c.arguments, temp.path(), false);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out), c.out);
        EXPECT_FALSE(QFileInfo::exists(temp.filePath("listar")));
    }
    EXPECT_TRUE(helpText().startsWith("Использование:\n  listar [ПАРАМЕТРЫ] [--] [ПАПКА | ФАЙЛ]"));
    EXPECT_TRUE(versionText("listar").startsWith("listar " LISTAR_VERSION));
}

// Wrong usage is told on standard error with the help, status 2, before any window. After
// "--" Qt sees nothing: "-platform bogus" there would otherwise end the program at once for
// want of that platform plugin.
TEST(Program, RefusesWrongUsageWithStatusTwo)
{
    TempDir temp;
    const struct
    {
        QStringList arguments;
        QString problem;
    } cases[] = {
        {{"-x"}, "listar: неизвестный параметр «-x»"},
        {{"/a", "/b"}, "listar: лишний аргумент «/b»"},
        {{"--", "-platform", "bogus"}, "listar: лишний аргумент «bogus»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = runToEnd(c.arguments, temp.path(), true);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(c.problem)) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(helpText()));
    }
}

// The real program, started on a folder the way a user or a file manager does, comes up
// and leaves its keys in the store; so it does on a relative folder named like an option,
// given after "--".
TEST(Program, StartsOnAFolder)
{
    TempDir temp;
    temp.createDir(QStringLiteral("--help"));
    const QStringList starts[] = {{temp.path()}, {"--", "--help"}};
    for (const QStringList &arguments : starts) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const QString config = temp.filePath(QStringLiteral("config%1").arg(arguments.size()));
        QProcess program;
        startProgram(program, arguments, config, temp.path());
        ASSERT_TRUE(program.waitForStarted());
        EXPECT_TRUE(comesUp(program, config + QStringLiteral("/listar/registry.sqlite")));
        program.terminate();
        EXPECT_TRUE(program.waitForFinished(10000));
    }
}
