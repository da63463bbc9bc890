// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"
#include "settings/SettingsStore.h"
#include "tabs/PageControl.h"
#include "ui/Dialogs.h"

#include <QFileInfo>
#include <QFrame>
#include <QStatusBar>
#include <QToolButton>
#include <utility>

namespace {

constexpr int DriveButtonCount = 6;

} // namespace

void TForm1::FormCreate(QObject *)
{
    StartUpReadings readings = *std::exchange(startUpReadings_, std::nullopt);
    const QStringList &fixedVolumes = readings.fixedVolumes;
    setAcceptDrops(true);
    State.InitialRoot = ShellTreeView::DesktopRoot; // the tree's design root
    for (int k = 1; k <= DriveButtonCount; ++k)
        SetupDriveButton(k, fixedVolumes);

    // The tree was rooted at the folder the argument names, so this changes nothing then. A
    // rejected argument is reported and start-up goes on, so every handler can rely on the
    // store, LastFolder and slot 0's folder.
    if (!startArgument_.isEmpty())
        errors_.run([this] { ShellTreeView1->setRoot(folderShownFor(startArgument_)); });
    State.LastFolder = ShellTreeView1->root();
    State.SlotFolder[0] = ShellTreeView1->path();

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
        State.CopyTargetFolder = LocalPath(*options.copyTargetFolder);
    if (options.rememberTabFolders)
        State.RememberTabFolders = *options.rememberTabFolders;
    if (options.statusBarVisible)
        StatusBar1->setVisible(*options.statusBarVisible);
    if (options.listStyle) {
        switch (*options.listStyle) {
        case 0:
            ListView1->setViewStyle(FileListView::ViewStyle::Report);
            break;
        case 1:
            ListView1->setViewStyle(FileListView::ViewStyle::SmallIcon);
            break;
        case 2:
            ListView1->setViewStyle(FileListView::ViewStyle::List);
            break;
        default:
            break;
        }
    }
    if (options.tabSide && *options.tabSide >= 0 && *options.tabSide <= 3)
        PageControl1->setTabSide(*options.tabSide);
    ApplyStoredLayout(options);
    if (options.error)
        std::rethrow_exception(options.error);
}

// A start on a file shows it in the tab on screen (tab 1) and marks its row current, as a
// click on the row does, once the window is first shown: a tab shows a file only while it is
// on screen.
void TForm1::ShowStartFile()
{
    const int row = ListView1->rowOf(*std::exchange(startFile_, std::nullopt));
    if (row == -1)
        return;
    ListView1->setItemIndex(row);
    ListView1Click(ListView1);
}

void TForm1::SetupDriveButton(int K, const QStringList &FixedVolumes)
{
    const bool present = FixedVolumes.size() >= K;
    // A drive that is not there needs no button: one that was built stays, hidden.
    if (!present && !DriveButtons[K - 1])
        return;
    QToolButton *button = driveButton(K - 1);
    button->setText(present ? FixedVolumes[K - 1] : QString());
    button->setVisible(present);
    DriveDividers[K - 1]->setVisible(present);
}

void TForm1::FormDestroy(QObject *)
{
    setAcceptDrops(false);
    SettingsStore.reset();
}
