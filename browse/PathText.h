// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

// Paths as the handlers see them: "/" is the only separator, and paths compare exactly
// (Linux file names are case-sensitive). Every test is made on the path's exact bytes.

// A file (not a folder) exists at exactly this path; an empty path names none.
bool namesExistingFile(const LocalPath &path);
// A folder exists at this path (also through a symlink); an empty path names none.
bool namesExistingFolder(const LocalPath &path);
// The folder to root the tree at for a path handed to the program (its argument, a drop):
// an existing file's own folder ("/web/page.htm" gives "/web/"), any other path as it is.
LocalPath folderShownFor(const LocalPath &path);
// One folder level up: "/a/b" gives "/a", "/a" and "/a/" give "/", "/" and "" give "".
LocalPath ParentPath(const LocalPath &path);
