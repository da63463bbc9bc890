// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileactions/FileActions.h"

#include "browse/BrowsePane.h"
#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "fileactions/FolderChooser.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "system/Shell.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/SpeedButton.h"
#include "ui/WindowServices.h"

#include <QShortcut>
#include <QToolButton>

FileActions::FileActions(WindowServices &window, BrowsePane &browse, QWidget *mainWindow)
    : window_(window), browse_(browse)
{
    ButCopy = speedButton(QStringLiteral("ButCopy"), toolbarPicture("copy"),
                          QStringLiteral("Копировать в..."), QStringLiteral("Copy"));
    ButPaste = speedButton(QStringLiteral("ButPaste"), toolbarPicture("move"),
                           QStringLiteral("Переместить в..."), QStringLiteral("Paste"));
    ButDel =
        speedButton(QStringLiteral("ButDel"), toolbarPicture("delete"), QStringLiteral("Удалить"));
    SpButRename =
        speedButton(QStringLiteral("SpButRename"), toolbarPicture("rename"),
                    QStringLiteral("Переименовать  <только имя файла без связанных папок>"));
    // Takes back the latest file action; there is none at start.
    ButUndo =
        speedButton(QStringLiteral("ButUndo"), toolbarPicture("undo"), QStringLiteral("Отменить"));
    ButUndo->setToolTip(QStringLiteral("Отменить (Ctrl+Z)"));
    ButUndo->setEnabled(false);

    const ErrorHandler &errors = window_.errors();
    errors.wire(ButCopy, &QToolButton::clicked, this, [this] { ButCopyClick(ButCopy); });
    errors.wire(ButPaste, &QToolButton::clicked, this, [this] { ButPasteClick(ButPaste); });
    errors.wire(ButDel, &QToolButton::clicked, this, [this] { ButDelClick(ButDel); });
    errors.wire(SpButRename, &QToolButton::clicked, this,
                [this] { SpButRenameClick(SpButRename); });
    errors.wire(ButUndo, &QToolButton::clicked, this, [this] { ButUndoClick(ButUndo); });
    // A shortcut, not a key of the window's own handler: an edit field that takes Ctrl+Z for
    // itself (the filter box) keeps it, and no other key is touched.
    ShortcutUndo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), mainWindow);
    errors.wire(ShortcutUndo, &QShortcut::activated, this, [this] { ButUndoClick(ShortcutUndo); });
}

// Copy and move share their first steps: the selected file `source` must exist, a
// destination is chosen and remembered, and a file of the same name there is replaced only
// when the user says so. False when the action stops.
//
// The file actions read the selected file's path once, before their first question: while a
// question shows, the tree's watcher may refill the list (a folder made in the chooser is
// enough), which forgets the selection, and the action must still act on the file the user
// picked.
bool FileActions::ChooseDestinationFor(const LocalPath &source, const QString &title)
{
    if (!namesExistingFile(source))
        return false;
    if (!chooseCopyTarget(window_.dialogs(), title, CopyTargetFolder))
        return false;
    window_.store().openKey(RegistryKeys::ProgramsKey, true);
    window_.store().writeString(StoredValues::CopyTargetFolder, CopyTargetFolder.text());
    const LocalPath name = source.fileName();
    if (namesExistingFile(CopyTargetFolder.joined(name))) {
        return window_.dialogs().confirm(
            QStringLiteral("Файл с таким именем уже существует, перезаписать?  \"%1\"")
                .arg(name.shown()));
    }
    return true;
}

// Copy: the selected file goes into a chosen folder; the list stays as it is.
void FileActions::ButCopyClick(QObject *)
{
    const LocalPath source = browse_.SelectedFilePath();
    if (ChooseDestinationFor(source, QStringLiteral("Копировать в папку")))
        RecordUndo(window_.shell().fileOperation(Shell::Operation::Copy, source, CopyTargetFolder));
}

// Move: the selected file goes into a chosen folder and the list is refilled; the
// highlight moves one row up and the current mark's number follows.
void FileActions::ButPasteClick(QObject *)
{
    const int highlighted = browse_.ListView1->itemIndex();
    const LocalPath source = browse_.SelectedFilePath();
    if (!ChooseDestinationFor(source, QStringLiteral("Переместить в папку")))
        return;
    RecordUndo(window_.shell().fileOperation(Shell::Operation::Move, source, CopyTargetFolder));
    browse_.RefreshFileList();
    browse_.ListView1->setItemIndex(highlighted - 1);
    if (browse_.OpenedIndex != -1)
        --browse_.OpenedIndex;
}

// Delete: after a question naming the file, it goes to the trash and the list is refilled
// with the row above highlighted.
void FileActions::ButDelClick(QObject *)
{
    const int selected = browse_.SelectedIndex;
    const LocalPath path = browse_.SelectedFilePath();
    if (!namesExistingFile(path))
        return;
    if (!window_.dialogs().confirm(QStringLiteral("Удалить этот файл?  ") +
                                   browse_.ListView1->caption(selected)))
        return;
    RecordUndo(window_.shell().fileOperation(Shell::Operation::Delete, path, LocalPath()));
    browse_.RefreshFileList();
    browse_.ListView1->setItemIndex(selected - 1);
    browse_.OpenedIndex = -1;
}

void FileActions::SpButRenameClick(QObject *)
{
    if (browse_.ListView1->hasRow(browse_.SelectedIndex))
        RenameSelectedFile();
}

// Rename inside the file's folder. A clash with another file is refused with a message, and
// the shell refuses names it cannot take. The row takes the new name only once the file
// has it: a row that named another file than its own would lead the next action (a
// delete) to that file. The question offers the name as shown and the typed name is
// written in UTF-8, so accepting the offered name of a name that is not UTF-8 repairs it;
// a cancel changes nothing.
void FileActions::RenameSelectedFile()
{
    const LocalPath oldPath = browse_.SelectedFilePath();
    const std::optional<QString> typed =
        window_.dialogs().inputQuery(QStringLiteral("Переименовать"), QStringLiteral("Новое имя"),
                                     browse_.ListView1->caption(browse_.SelectedIndex));
    if (!typed)
        return;
    const LocalPath newName(*typed);
    if (newName == oldPath.fileName())
        return;
    const LocalPath newPath = oldPath.folderPart().child(newName);
    if (namesExistingFile(newPath)) {
        window_.dialogs().showMessage(QStringLiteral("А вот совпадение имен не допустимо!"));
        return;
    }
    if (!namesExistingFile(oldPath))
        return;
    std::optional<FileUndo> renamed =
        window_.shell().fileOperation(Shell::Operation::Rename, oldPath, newPath);
    if (!renamed)
        return;
    browse_.ListView1->setCaption(browse_.SelectedIndex, *typed);
    RecordUndo(std::move(renamed));
}

// An action that went through joins the history of what can be taken back.
void FileActions::RecordUndo(std::optional<FileUndo> step)
{
    if (!step)
        return;
    UndoList.record(std::move(*step));
    ButUndo->setEnabled(true);
}

// Undo (the button or Ctrl+Z): the latest file action is taken back and the status bar says
// which. One that can no longer be taken back as it was is refused with the reason (the
// shell says it) and leaves the history, so the next undo reaches the one before.
void FileActions::ButUndoClick(QObject *)
{
    if (UndoList.isEmpty()) {
        window_.say(QStringLiteral("Нечего отменять"));
        return;
    }
    const FileUndo step = UndoList.takeLatest();
    ButUndo->setEnabled(!UndoList.isEmpty());
    if (!window_.shell().undo(step))
        return;
    UndoList.followUndone(step);
    window_.say(QStringLiteral("Отменено %1").arg(step.what()));
}
