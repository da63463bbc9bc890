#include "support/Form1Fixture.h"

#include "browse/FileListView.h"
#include "browse/ShellTreeView.h"
#include "tabs/PageControl.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>

namespace {

QString desktopPath()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

} // namespace

using StartUp = Form1Fixture;

TEST_F(StartUp, WithoutArgumentTheTreeShowsTheDesktop)
{
    TForm1 &form = start();
    EXPECT_EQ(form.ShellTreeView1->root().text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.State.InitialRoot.text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.State.LastFolder.text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.State.SlotFolder[0].text(), desktopPath());
    EXPECT_EQ(form.windowTitle(), desktopPath());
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
        {QStringLiteral("RFDESKTOP"), ShellTreeView::DesktopRoot.text(), desktopPath()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        TForm1 &form = start(c.argument);
        EXPECT_EQ(form.ShellTreeView1->root().text(), c.root);
        EXPECT_EQ(form.State.LastFolder.text(), c.root);
        EXPECT_EQ(form.State.SlotFolder[0].text(), c.path);
        EXPECT_EQ(form.State.InitialRoot.text(), ShellTreeView::DesktopRoot.text());
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(StartUp, RejectedArgumentIsReportedAndTheWindowStillOpens)
{
    const QString missing = temp.filePath(QStringLiteral("no such folder"));
    TForm1 &form = start(missing);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Error setting path: \"%1\"").arg(missing));
    EXPECT_EQ(form.ShellTreeView1->root().text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.State.LastFolder.text(), ShellTreeView::DesktopRoot.text());
    EXPECT_EQ(form.State.SlotFolder[0].text(), desktopPath());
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
    EXPECT_TRUE(form.State.CopyTargetFolder.isEmpty());
    EXPECT_FALSE(form.State.RememberTabFolders);
    EXPECT_FALSE(form.StatusBar1->isHidden());
    EXPECT_EQ(form.ListView1->viewStyle(), FileListView::ViewStyle::Report);
    EXPECT_EQ(form.PageControl1->tabSide(), 0);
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
        EXPECT_EQ(form.ListView1->viewStyle(), c.wantStyle);
        EXPECT_EQ(form.PageControl1->tabSide(), c.wantSide);
    }
}

TEST_F(StartUp, StoredFoldersAndSwitchesAreLoaded)
{
    prepareStore(RegistryKeys::ProgramsKey, [&](SettingsStore &store) {
        store.writeString(QStringLiteral("DirCopyPaste"), QStringLiteral("/srv/копии"));
        store.writeBool(QStringLiteral("memori4_5"), true);
    });
    prepareStore(RegistryKeys::BookmarksKey, [](SettingsStore &store) {
        store.writeBool(QStringLiteral("NStatusBarVisible"), false);
    });
    TForm1 &form = start(temp.path());
    EXPECT_EQ(form.State.CopyTargetFolder.text(), QStringLiteral("/srv/копии"));
    EXPECT_TRUE(form.State.RememberTabFolders);
    EXPECT_TRUE(form.StatusBar1->isHidden());
}

TEST_F(StartUp, ValueOfWrongTypeStopsTheOptionsThere)
{
    prepareStore(RegistryKeys::ProgramsKey, [](SettingsStore &store) {
        store.writeString(QStringLiteral("style"), QStringLiteral("1"));
        store.writeInteger(QStringLiteral("style_page"), 3);
    });
    TForm1 &form = start(temp.path());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Invalid data type for 'style'")});
    EXPECT_EQ(form.PageControl1->tabSide(), 0);
    EXPECT_TRUE(form.SettingsStore);
    EXPECT_EQ(form.State.LastFolder.text(), temp.path());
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

TEST_F(StartUp, DriveButtonsFollowTheFixedVolumes)
{
    TForm1 &form = start(temp.path());
    const QStringList three = {"/", "/home", "/mnt/data"};
    const QStringList seven = {"/", "/a", "/b", "/c", "/d", "/e", "/f"};
    for (const QStringList &volumes : {three, seven, QStringList()}) {
        for (int k = 1; k <= 6; ++k)
            form.SetupDriveButton(k, volumes);
        for (int k = 1; k <= 6; ++k) {
            const bool present = k <= volumes.size();
            EXPECT_EQ(form.DriveButtons[k - 1]->text(), present ? volumes[k - 1] : QString());
            EXPECT_EQ(!form.DriveButtons[k - 1]->isHidden(), present);
            EXPECT_EQ(!form.DriveDividers[k - 1]->isHidden(), present);
        }
    }
}

// What a screen reader finds for each control: a picture-only button is named by its hint, a
// button with a caption by the caption and described by its hint.
TEST_F(StartUp, EveryControlIsNamedForScreenReaders)
{
    TForm1 &form = start(temp.path());
    form.SetupDriveButton(1, {QStringLiteral("/home")});
    struct Case
    {
        QWidget *control;
        const char16_t *name, *description;
    } cases[] = {
        {form.SpeedButton14, u"Домой", u"Домой"},
        {form.DriveButtons[0], u"/home", u""},
        {form.LabelZakladki, u"Закладки", u""},
        {form.LabelAddZakladka, u"Управление", u""},
        {form.ButTreeBack, u"Вверх", u"Вверх"},
        {form.ShellTreeView1, u"Папки", u""},
        {form.ListView1, u"Файлы", u""},
        {form.ComboBox1, u"htm", u"Фильтр файлов"}, // on Linux a box is named by its text
        {form.SpeedButton12, u"Назад", u"Назад"},
        {form.SpeedButton13, u"Вперёд", u"Вперёд"},
        {form.SpeedButton1, u"Свернуть панель", u"Свернуть панель"},
        {form.ButCopy, u"Copy", u"Копировать в..."},
        {form.ButPaste, u"Paste", u"Переместить в..."},
        {form.ButDel, u"Удалить", u"Удалить"},
        {form.SpButRename, u"Переименовать  <только имя файла без связанных папок>",
         u"Переименовать  <только имя файла без связанных папок>"},
        {form.ButUndo, u"Отменить", u"Отменить (Ctrl+Z)"},
        {form.Image1, u"Развернуть панель", u"Развернуть панель"},
        {form.Image2, u"Развернуть панель", u"Развернуть панель"},
        {form.StatusPanel0, u"Строка состояния", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->text(QAccessible::Name), QString::fromUtf16(c.name));
        EXPECT_EQ(seen->text(QAccessible::Description), QString::fromUtf16(c.description));
    }
}

// The real program, started on a folder the way a user or a file manager does, comes up
// and leaves its keys in the store.
TEST(Program, StartsOnAFolder)
{
    TempDir temp;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(LISTAR_PROGRAM), {temp.path()});
    ASSERT_TRUE(program.waitForStarted());
    const QString store = temp.filePath(QStringLiteral("config/listar/registry.sqlite"));
    bool keysThere = false;
    for (int i = 0; i < 100 && !keysThere; ++i) {
        program.waitForFinished(100);
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().data();
        if (QFileInfo::exists(store)) {
            SettingsStore settings(store);
            settings.setRootKey(RegistryKeys::RootKey);
            keysThere = settings.openKey(RegistryKeys::ProgramsKey, false) &&
                        settings.openKey(RegistryKeys::BookmarksKey, false);
        }
    }
    EXPECT_TRUE(keysThere);
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
}
