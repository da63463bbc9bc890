// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "folders/FolderReadAhead.h"
#include "system/WorkAhead.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

class SettingsStore;

// The stored options the window starts with, in the order they are read. Reading stops at
// the first value of the wrong type: `error` then holds that failure, and only the options
// read before it are set.
struct StoredOptions
{
    std::optional<QString> copyTargetFolder;
    std::optional<bool> rememberTabFolders;
    std::optional<bool> statusBarVisible;
    std::optional<int> listStyle;
    std::optional<int> tabSide;
    // The window as it was left: its normal geometry (when all four values are there),
    // maximised state, pane sizes and the filter in force.
    std::optional<QRect> windowGeometry;
    std::optional<bool> windowMaximized;
    std::optional<int> leftPaneWidth;
    std::optional<int> lowerPaneHeight;
    std::optional<QString> filterText;
    std::exception_ptr error;
};

// What start-up reads from the disk before the window can be finished: the settings file
// with the options stored in it, the fixed volumes for the drive buttons, and the folder
// the tree starts at.
struct StartUpReadings
{
    std::unique_ptr<SettingsStore> store;
    StoredOptions options;
    QStringList fixedVolumes;
    FolderReadAhead startFolder;
};

// Reads them ahead, on a thread of its own, so the disk is waited on while the window's
// controls are built; what the thread has not begun when the window needs it is read by the
// window's thread.
class StartUpReader
{
public:
    // `startFolder` is the top folder of the tree as it starts.
    StartUpReader(const QString &storePath, const LocalPath &startFolder);

    // The readings, once. The store is used only from the calling thread from then on; its
    // current key is the program key.
    StartUpReadings take();

private:
    std::unique_ptr<SettingsStore> store_;
    StoredOptions options_;
    QStringList fixedVolumes_;
    FolderReadAhead startFolder_;
    // Last, so that a piece the thread is doing ends before what it fills in is freed.
    WorkAhead work_;
};
