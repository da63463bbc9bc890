// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class FileListView;
class FilterComboBox;
class FolderReadAhead;
class QFrame;
class QToolButton;
class ShellTreeView;
class WindowServices;

// The browse pane: the folder tree with its home, drive and up buttons, the file list and its
// filter. It keeps which row was last selected and which bears the current mark, and the
// folders the up and home buttons go to. The window places its controls.
class BrowsePane : public QObject
{
    Q_OBJECT

public:
    // What a click on a row does in the tabs: show the file `path`, listed as `caption`.
    using FileShower = std::function<void(const QString &caption, const LocalPath &path)>;

    BrowsePane(WindowServices &window, FileShower showFile);

    // Controls, named as the window design names them.
    QToolButton *SpeedButton14 = nullptr;
    // SpeedButton15 .. SpeedButton20 with ToolButton21 .. ToolButton26 after each: built when
    // a fixed volume first needs the button, null before (most systems have one or two). They
    // go in the home button's row, right after it.
    std::array<QToolButton *, 6> DriveButtons{};
    std::array<QFrame *, 6> DriveDividers{};
    QToolButton *ButTreeBack = nullptr;
    ShellTreeView *ShellTreeView1 = nullptr;
    FileListView *ListView1 = nullptr;
    FilterComboBox *ComboBox1 = nullptr;

    int32_t SelectedIndex = -1; // list row last selected, -1 for none
    int32_t OpenedIndex = -1;   // list row bearing the current-file mark, -1 for none
    LocalPath LastFolder;       // folder the up button works from
    LocalPath InitialRoot;      // the tree's design root, target of the home button

    // The start folder's entries read ahead, for the first refill of that folder; null once
    // start-up is over.
    FolderReadAhead *startFolderReadAhead = nullptr;

    // Folder navigation.
    void ShellTreeView1Change(QObject *Sender);
    void ButTreeBackClick(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton15Click(QObject *Sender);
    void WMDropFiles(const LocalPath &firstPath);
    void SetupDriveButton(int K, const QStringList &FixedVolumes);

    // File list.
    void RefreshFileList();
    LocalPath SelectedFilePath() const;
    void ComboBox1Click(QObject *Sender);
    void N5Click(QObject *Sender);
    void ListView1Click(QObject *Sender);
    void ListView1KeyDown(QObject *Sender, int key);
    void ListView1KeyUp(QObject *Sender, int key);

private:
    // Drive button `index` (0 for SpeedButton15) with its divider, built at first need.
    QToolButton *driveButton(int index);

    WindowServices &window_;
    FileShower showFile_;
};
