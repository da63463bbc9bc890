// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/BrowsePane.h"

#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"
#include "ui/WindowServices.h"

#include <QToolButton>

// The tree moved: the caption shows the folder and, for a real folder, the list is
// refilled and its marks reset. A folder with no file-system location (the computer)
// changes only the caption; the list keeps the previous folder's files. A folder that has
// gone from disk is left for the nearest one above it that is still there, which the
// status bar tells: rows of a folder that is no longer there would name no file.
void BrowsePane::ShellTreeView1Change(QObject *)
{
    const LocalPath path = ShellTreeView1->path();
    window_.setCaption(path.shown());
    if (!namesExistingFolder(path)) {
        if (const std::optional<LocalPath> gone = ShellTreeView1->leaveVanishedFolder())
            window_.say(QStringLiteral("Папки \"%1\" больше нет, показана папка \"%2\"")
                            .arg(gone->shown(), ShellTreeView1->path().shown()));
        return;
    }
    LastFolder = path;
    RefreshFileList();
    OpenedIndex = -1;
    SelectedIndex = ListView1->itemIndex();
}

// Up: one level above the tree's folder, or back to the last real folder when the tree
// shows a folder without a file-system location.
void BrowsePane::ButTreeBackClick(QObject *)
{
    const LocalPath path = ShellTreeView1->path();
    if (namesExistingFile(path) || namesExistingFolder(path))
        LastFolder = ParentPath(path);
    window_.setCaption(LastFolder.shown());
    if (namesExistingFile(LastFolder) || namesExistingFolder(LastFolder))
        ShellTreeView1->setRoot(LastFolder);
}

// Home: back to the tree's design root, the desktop.
void BrowsePane::SpeedButton2Click(QObject *)
{
    ShellTreeView1->setRoot(InitialRoot);
}

// A drive button roots the tree at its volume's mount point.
void BrowsePane::SpeedButton15Click(QObject *Sender)
{
    ShellTreeView1->setRoot(LocalPath(static_cast<QToolButton *>(Sender)->text()));
}

// The first item dropped on the window: a file roots the tree at its folder, anything else
// is handed to the tree as it is.
void BrowsePane::WMDropFiles(const LocalPath &firstPath)
{
    ShellTreeView1->setRoot(folderShownFor(firstPath));
}
