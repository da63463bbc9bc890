// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/UndoHistory.h"
#include "names/LocalPath.h"

#include <QObject>
#include <optional>

class BrowsePane;
class QShortcut;
class QToolButton;
class QWidget;
class WindowServices;

// The file actions on the list's selected file: copy and move to a chosen folder, delete to
// the trash, rename, and undo of each. The window places the buttons.
class FileActions : public QObject
{
    Q_OBJECT

public:
    // Ctrl+Z takes back the latest action anywhere in `mainWindow`.
    FileActions(WindowServices &window, BrowsePane &browse, QWidget *mainWindow);

    // Controls, named as the window design names them.
    QToolButton *ButCopy = nullptr;
    QToolButton *ButPaste = nullptr;
    QToolButton *ButDel = nullptr;
    QToolButton *SpButRename = nullptr;
    QToolButton *ButUndo = nullptr;
    QShortcut *ShortcutUndo = nullptr; // Ctrl+Z

    LocalPath CopyTargetFolder; // last destination folder of copy and move, as its text
    UndoHistory UndoList;       // the file actions of this session that can be taken back

    void ButCopyClick(QObject *Sender);
    void ButPasteClick(QObject *Sender);
    void ButDelClick(QObject *Sender);
    void SpButRenameClick(QObject *Sender);
    void RenameSelectedFile();
    bool ChooseDestinationFor(const LocalPath &source, const QString &title);
    void ButUndoClick(QObject *Sender);
    void RecordUndo(std::optional<FileUndo> step);

private:
    WindowServices &window_;
    BrowsePane &browse_;
};
