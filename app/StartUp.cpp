#include "app/explor1.h"

#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"
#include "platform/Dialogs.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "tabs/PageControl.h"

#include <QFrame>
#include <QStatusBar>
#include <QToolButton>

namespace {

constexpr int DriveButtonCount = 6;

} // namespace

void TForm1::FormCreate(QObject *)
{
    StartUpReadings readings = startUpReadings_.get();
    const QStringList &fixedVolumes = readings.fixedVolumes;
    setAcceptDrops(true);
    State.InitialRoot = ShellTreeView::DesktopRoot; // the tree's design root
    for (int k = 1; k <= DriveButtonCount; ++k)
        SetupDriveButton(k, fixedVolumes);

    // The tree was built at a folder the argument names, so this changes nothing then. A
    // rejected argument is reported and start-up goes on, so every handler can rely on the
    // store, LastFolder and slot 0's folder.
    if (!startArgument_.isEmpty())
        errors_.run([this] { ShellTreeView1->setRoot(folderShownFor(startArgument_)); });
    State.LastFolder = ShellTreeView1->root();
    State.SlotFolder[0] = ShellTreeView1->path();

    SettingsStore = std::move(readings.store);
    SettingsStore->setRootKey(RegistryKeys::RootKey);
    if (const auto keptAs = SettingsStore->damagedFileKeptAs()) {
        platform_.dialogs.showMessage(
            QStringLiteral("Файл настроек \"%1\" повреждён. Он сохранён как \"%2\", "
                           "программа начинает с настройками по умолчанию.")
                .arg(platform_.storePath, *keptAs));
    }

    // Stored options; a value of the wrong type stops here and leaves the rest as designed.
    SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
    if (SettingsStore->valueExists(QStringLiteral("DirCopyPaste")))
        State.CopyTargetFolder = SettingsStore->readString(QStringLiteral("DirCopyPaste"));
    if (SettingsStore->valueExists(QStringLiteral("memori4_5")))
        State.RememberTabFolders = SettingsStore->readBool(QStringLiteral("memori4_5"));

    SettingsStore->openKey(RegistryKeys::BookmarksKey, true);
    if (SettingsStore->valueExists(QStringLiteral("NStatusBarVisible")))
        StatusBar1->setVisible(SettingsStore->readBool(QStringLiteral("NStatusBarVisible")));

    SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
    if (SettingsStore->valueExists(QStringLiteral("style"))) {
        switch (SettingsStore->readInteger(QStringLiteral("style"))) {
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
    if (SettingsStore->valueExists(QStringLiteral("style_page"))) {
        const int side = SettingsStore->readInteger(QStringLiteral("style_page"));
        if (side >= 0 && side <= 3)
            PageControl1->setTabSide(side);
    }
}

void TForm1::SetupDriveButton(int K, const QStringList &FixedVolumes)
{
    QToolButton *button = DriveButtons[K - 1];
    const bool present = FixedVolumes.size() >= K;
    button->setText(present ? FixedVolumes[K - 1] : QString());
    button->setAccessibleName(button->text());
    button->setVisible(present);
    DriveDividers[K - 1]->setVisible(present);
}

void TForm1::FormDestroy(QObject *)
{
    setAcceptDrops(false);
    SettingsStore.reset();
}
