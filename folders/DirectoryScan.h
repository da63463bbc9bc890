// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QStringList>
#include <vector>

// The names of the entries of `folder` that match at least one of `masks` (see FileMask),
// each name once, in directory order. "." and ".." are never listed, nor any entry that is
// a folder, also through a symbolic link; hidden (dot) files are. A link that leads nowhere
// is listed like a file. A folder that cannot be read gives no names and no error. Each name
// keeps its exact bytes; the masks are matched against its shown text.
std::vector<LocalPath> matchingFileNames(const LocalPath &folder, const QStringList &masks);

// The names of the entries of `folder` that are folders, also through a symbolic link,
// hidden ones included, "." and ".." not, in directory order. Like matchingFileNames, it
// reads the entry types from the listing and gives nothing for a folder it cannot read.
std::vector<LocalPath> subfolderNames(const LocalPath &folder);

// 0 when the entries of `folder` can be read, else the errno of opening it.
int folderReadError(const LocalPath &folder);

// One reading of a folder for both the tree and the list: its entries in directory order,
// split as subfolderNames and matchingFileNames split them. Nothing when it cannot be read.
struct FolderScan
{
    std::vector<LocalPath> subfolders;
    std::vector<LocalPath> others; // every entry that is no folder, of any name
};
FolderScan scanFolder(const LocalPath &folder);

// Those of `names` (entries that are no folders) that match at least one of `masks`, as
// matchingFileNames chooses them, in the order given.
std::vector<LocalPath> matchingNames(std::vector<LocalPath> names, const QStringList &masks);
