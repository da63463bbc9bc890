// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalPath.h"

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
