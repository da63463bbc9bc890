// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"

#include <QLabel>
#include <QToolButton>

// The tree moved: the caption shows the folder and, for a real folder, the list is
// refilled and its marks reset. A folder with no file-system location (the computer)
// changes only the caption; the list keeps the previous folder's files. A folder that has
// gone from disk is left for the nearest one above it that is still there, which the
// status bar tells: rows of a folder that is no longer there would name no file.
void TForm1::ShellTreeView1Change(QObject *)
{
    const LocalPath path = ShellTreeView1->path();
    setWindowTitle(path.shown());
    if (!namesExistingFolder(path)) {
        if (const std::optional<LocalPath> gone = ShellTreeView1->leaveVanishedFolder())
            StatusPanel0->setText(QStringLiteral("Папки \"%1\" больше нет, показана папка \"%2\"")
                                      .arg(gone->shown(), ShellTreeView1->path().shown()));
        return;
    }
    State.LastFolder = path;
    RefreshFileList();
    State.OpenedIndex = -1;
    State.SelectedIndex = ListView1->itemIndex();
}

// Up: one level above the tree's folder, or back to the last real folder when the tree
// shows a folder without a file-system location.
void TForm1::ButTreeBackClick(QObject *)
{
    const LocalPath path = ShellTreeView1->path();
    if (namesExistingFile(path) || namesExistingFolder(path))
        State.LastFolder = ParentPath(path);
    setWindowTitle(State.LastFolder.shown());
    if (namesExistingFile(State.LastFolder) || namesExistingFolder(State.LastFolder))
        ShellTreeView1->setRoot(State.LastFolder);
}

// Home: back to the tree's design root, the desktop.
void TForm1::SpeedButton2Click(QObject *)
{
    ShellTreeView1->setRoot(State.InitialRoot);
}

// A drive button roots the tree at its volume's mount point.
void TForm1::SpeedButton15Click(QObject *Sender)
{
    ShellTreeView1->setRoot(LocalPath(static_cast<QToolButton *>(Sender)->text()));
}

// The first item dropped on the window: a file roots the tree at its folder, anything else
// is handed to the tree as it is.
void TForm1::WMDropFiles(const LocalPath &firstPath)
{
    ShellTreeView1->setRoot(folderShownFor(firstPath));
}
