// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/BrowsePane.h"

#include "browse/ExtensionImageIndex.h"
#include "browse/FileListView.h"
#include "browse/FilterComboBox.h"
#include "browse/ImageListsmal.h"
#include "browse/ShellTreeView.h"
#include "fileops/ErrorReason.h"
#include "folders/DirectoryScan.h"
#include "folders/FolderReadAhead.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "ui/WindowServices.h"

// Refills the list from the tree's folder under the chosen filter, every row with its type
// picture; the viewed and current marks go. SelectedIndex and OpenedIndex are not touched.
// The first filling at start-up takes the folder's entries read ahead. A folder that cannot
// be read lists nothing, and the status bar says why, so an empty list is not taken for an
// empty folder.
void BrowsePane::RefreshFileList()
{
    const LocalPath folder = ShellTreeView1->path();
    const QStringList masks = ComboBox1->masks();
    std::optional<std::vector<LocalPath>> readAhead;
    if (startFolderReadAhead)
        readAhead = startFolderReadAhead->takeOthers(folder);
    ListView1->setRows(readAhead ? matchingNames(std::move(*readAhead), masks)
                                 : matchingFileNames(folder, masks),
                       ExtensionImageIndex);
    if (ListView1->count() > 0)
        return;
    if (const int error = folderReadError(folder))
        window_.say(QStringLiteral("Папку \"%1\" не удалось прочитать: %2")
                        .arg(folder.shown(), errorReason(error)));
}

// The full path of the row last selected, its file name's bytes as they are on disk; empty
// when there is none (also when that row has gone since, after a move or a delete).
LocalPath BrowsePane::SelectedFilePath() const
{
    if (!ListView1->hasRow(SelectedIndex))
        return {};
    return ShellTreeView1->path().joined(ListView1->name(SelectedIndex));
}

// The list follows the filter, which is remembered for the next start.
void BrowsePane::ComboBox1Click(QObject *)
{
    RefreshFileList();
    window_.store().openKey(RegistryKeys::ProgramsKey, true);
    window_.store().writeString(StoredValues::FilterText, ComboBox1->filterText());
}

// A click opens the first selected row in the visible tab, moves the current mark to it
// (the previous current row becomes viewed) and deselects it, so a second click counts.
void BrowsePane::ListView1Click(QObject *)
{
    const int index = ListView1->itemIndex();
    SelectedIndex = index;
    window_.setCaption(SelectedFilePath().shown());
    if (index == -1)
        return;
    showFile_(ListView1->caption(index), SelectedFilePath());
    if (ListView1->hasRow(OpenedIndex))
        ListView1->setImageIndex(OpenedIndex, ImageListsmal::ViewedMark);
    OpenedIndex = index;
    ListView1->setImageIndex(index, ImageListsmal::CurrentMark);
    ListView1->setItemIndex(-1);
}

void BrowsePane::ListView1KeyDown(QObject *Sender, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ListView1Click(Sender);
}

// The list has already moved its selection when the arrow key comes up, so stepping with
// the arrows opens one file after the other.
void BrowsePane::ListView1KeyUp(QObject *Sender, int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        ListView1Click(Sender);
}

// Cycles report -> small icons -> list -> report and remembers the style.
void BrowsePane::N5Click(QObject *)
{
    using Style = FileListView::ViewStyle;
    Style next = Style::Report;
    int stored = 0;
    switch (ListView1->viewStyle()) {
    case Style::Report:
        next = Style::SmallIcon;
        stored = 1;
        break;
    case Style::SmallIcon:
        next = Style::List;
        stored = 2;
        break;
    case Style::List:
        next = Style::Report;
        stored = 0;
        break;
    }
    ListView1->setViewStyle(next);
    window_.store().openKey(RegistryKeys::ProgramsKey, true);
    window_.store().writeInteger(StoredValues::ListStyle, stored);
}
