// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "fileactions/FolderChooser.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "system/Shell.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QToolButton>

// Copy and move share their first steps: the selected file `source` must exist, a
// destination is chosen and remembered, and a file of the same name there is replaced only
// when the user says so. False when the action stops.
//
// The file actions read the selected file's path once, before their first question: while a
// question shows, the tree's watcher may refill the list (a folder made in the chooser is
// enough), which forgets the selection, and the action must still act on the file the user
// picked.
bool TForm1::ChooseDestinationFor(const LocalPath &source, const QString &title)
{
    if (!namesExistingFile(source))
        return false;
    if (!chooseCopyTarget(platform_.dialogs, title, State.CopyTargetFolder))
        return false;
    SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
    SettingsStore->writeString(StoredValues::CopyTargetFolder, State.CopyTargetFolder.text());
    const LocalPath name = source.fileName();
    if (namesExistingFile(State.CopyTargetFolder.joined(name))) {
        return platform_.dialogs.confirm(
            QStringLiteral("Файл с таким именем уже существует, перезаписать?  \"%1\"")
                .arg(name.shown()));
    }
    return true;
}

// Copy: the selected file goes into a chosen folder; the list stays as it is.
void TForm1::ButCopyClick(QObject *)
{
    const LocalPath source = SelectedFilePath();
    if (ChooseDestinationFor(source, QStringLiteral("Копировать в папку")))
        RecordUndo(
            platform_.shell.fileOperation(Shell::Operation::Copy, source, State.CopyTargetFolder));
}

// Move: the selected file goes into a chosen folder and the list is refilled; the
// highlight moves one row up and the current mark's number follows.
void TForm1::ButPasteClick(QObject *)
{
    const int highlighted = ListView1->itemIndex();
    const LocalPath source = SelectedFilePath();
    if (!ChooseDestinationFor(source, QStringLiteral("Переместить в папку")))
        return;
    RecordUndo(
        platform_.shell.fileOperation(Shell::Operation::Move, source, State.CopyTargetFolder));
    RefreshFileList();
    ListView1->setItemIndex(highlighted - 1);
    if (State.OpenedIndex != -1)
        --State.OpenedIndex;
}

// Delete: after a question naming the file, it goes to the trash and the list is refilled
// with the row above highlighted.
void TForm1::ButDelClick(QObject *)
{
    const int selected = State.SelectedIndex;
    const LocalPath path = SelectedFilePath();
    if (!namesExistingFile(path))
        return;
    if (!platform_.dialogs.confirm(QStringLiteral("Удалить этот файл?  ") +
                                   ListView1->caption(selected)))
        return;
    RecordUndo(platform_.shell.fileOperation(Shell::Operation::Delete, path, LocalPath()));
    RefreshFileList();
    ListView1->setItemIndex(selected - 1);
    State.OpenedIndex = -1;
}

void TForm1::SpButRenameClick(QObject *)
{
    if (ListView1->hasRow(State.SelectedIndex))
        RenameSelectedFile();
}

// Rename inside the file's folder. A clash with another file is refused with a message, and
// the shell refuses names it cannot take. The row takes the new name only once the file
// has it: a row that named another file than its own would lead the next action (a
// delete) to that file. The question offers the name as shown and the typed name is
// written in UTF-8, so accepting the offered name of a name that is not UTF-8 repairs it;
// a cancel changes nothing.
void TForm1::RenameSelectedFile()
{
    const LocalPath oldPath = SelectedFilePath();
    const std::optional<QString> typed =
        platform_.dialogs.inputQuery(QStringLiteral("Переименовать"), QStringLiteral("Новое имя"),
                                     ListView1->caption(State.SelectedIndex));
    if (!typed)
        return;
    const LocalPath newName(*typed);
    if (newName == oldPath.fileName())
        return;
    const LocalPath newPath = oldPath.folderPart().child(newName);
    if (namesExistingFile(newPath)) {
        platform_.dialogs.showMessage(QStringLiteral("А вот совпадение имен не допустимо!"));
        return;
    }
    if (!namesExistingFile(oldPath))
        return;
    std::optional<FileUndo> renamed =
        platform_.shell.fileOperation(Shell::Operation::Rename, oldPath, newPath);
    if (!renamed)
        return;
    ListView1->setCaption(State.SelectedIndex, *typed);
    RecordUndo(std::move(renamed));
}

// An action that went through joins the history of what can be taken back.
void TForm1::RecordUndo(std::optional<FileUndo> step)
{
    if (!step)
        return;
    UndoList.record(std::move(*step));
    ButUndo->setEnabled(true);
}

// Undo (the button or Ctrl+Z): the latest file action is taken back and the status bar says
// which. One that can no longer be taken back as it was is refused with the reason (the
// shell says it) and leaves the history, so the next undo reaches the one before.
void TForm1::ButUndoClick(QObject *)
{
    if (UndoList.isEmpty()) {
        StatusPanel0->setText(QStringLiteral("Нечего отменять"));
        return;
    }
    const FileUndo step = UndoList.takeLatest();
    ButUndo->setEnabled(!UndoList.isEmpty());
    if (!platform_.shell.undo(step))
        return;
    UndoList.followUndone(step);
    StatusPanel0->setText(QStringLiteral("Отменено %1").arg(step.what()));
}
