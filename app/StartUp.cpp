// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"
#include "settings/SettingsStore.h"
#include "tabs/PageControl.h"
#include "ui/Dialogs.h"

#include <QFileInfo>
#include <QStatusBar>
#include <utility>

namespace {

constexpr int DriveButtonCount = 6;

} // namespace

void TForm1::FormCreate(QObject *)
{
    Browse->startFolderReadAhead = nullptr;
    StartUpReadings readings = *std::exchange(startUpReadings_, std::nullopt);
    const QStringList &fixedVolumes = readings.fixedVolumes;
    setAcceptDrops(true);
    ShellTreeView *tree = Browse->ShellTreeView1;
    Browse->InitialRoot = ShellTreeView::DesktopRoot; // the tree's design root
    for (int k = 1; k <= DriveButtonCount; ++k)
        Browse->SetupDriveButton(k, fixedVolumes);

    // The tree was rooted at the folder the argument names, so this changes nothing then. A
    // rejected argument is reported and start-up goes on, so every handler can rely on the
    // store, LastFolder and slot 0's folder.
    if (!startArgument_.isEmpty())
        errors_.run([&] { tree->setRoot(folderShownFor(startArgument_)); });
    Browse->LastFolder = tree->root();
    TabFolders->SlotFolder[0] = tree->path();

    SettingsStore = std::move(readings.store);
    if (const auto keptAs = SettingsStore->damagedFileKeptAs()) {
        const QString message =
            QFileInfo(*keptAs).isFile()
                ? QStringLiteral("Файл настроек \"%1\" повреждён. Он сохранён как \"%2\", "
                                 "программа начинает с настройками по умолчанию.")
                : QStringLiteral("На месте файла настроек \"%1\" был не файл (например, папка). "
                                 "Всё, что там было, сохранено как \"%2\", программа начинает "
                                 "с настройками по умолчанию.");
        platform_.dialogs.showMessage(message.arg(platform_.storePath, *keptAs));
    }

    // The stored options were read with the store; a value of the wrong type stopped the
    // reading there, and what came before it still applies.
    const StoredOptions &options = readings.options;
    if (options.copyTargetFolder)
        Files->CopyTargetFolder = LocalPath(*options.copyTargetFolder);
    if (options.rememberTabFolders)
        TabFolders->RememberTabFolders = *options.rememberTabFolders;
    if (options.statusBarVisible)
        StatusBar1->setVisible(*options.statusBarVisible);
    if (options.listStyle) {
        switch (*options.listStyle) {
        case 0:
            Browse->ListView1->setViewStyle(FileListView::ViewStyle::Report);
            break;
        case 1:
            Browse->ListView1->setViewStyle(FileListView::ViewStyle::SmallIcon);
            break;
        case 2:
            Browse->ListView1->setViewStyle(FileListView::ViewStyle::List);
            break;
        default:
            break;
        }
    }
    if (options.tabSide && *options.tabSide >= 0 && *options.tabSide <= 3)
        Tabs->PageControl1->setTabSide(*options.tabSide);
    ApplyStoredLayout(options);
    if (options.error)
        std::rethrow_exception(options.error);
}

// A start on a file shows it in the tab on screen (tab 1) and marks its row current, as a
// click on the row does, once the window is first shown: a tab shows a file only while it is
// on screen.
void TForm1::ShowStartFile()
{
    FileListView *list = Browse->ListView1;
    const int row = list->rowOf(*std::exchange(startFile_, std::nullopt));
    if (row == -1)
        return;
    list->setItemIndex(row);
    Browse->ListView1Click(list);
}

void TForm1::FormDestroy(QObject *)
{
    setAcceptDrops(false);
    SettingsStore.reset();
}
