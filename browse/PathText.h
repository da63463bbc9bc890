#pragma once

#include <QString>

// Path texts as the handlers see them: "/" is the only separator, and paths compare
// exactly (Linux file names are case-sensitive).

// A file (not a folder) exists at exactly this path; an empty text names none.
bool namesExistingFile(const QString &path);
// A folder exists at this path (also through a symlink); an empty text names none.
bool namesExistingFolder(const QString &path);
// The folder to root the tree at for a path handed to the program (its argument, a drop):
// an existing file's own folder ("/web/page.htm" gives "/web/"), any other text as it is.
QString folderShownFor(const QString &path);
// The text up to and including the last "/" ("/web/page.htm" gives "/web/").
QString folderPart(const QString &path);
// The text after the last "/".
QString fileNamePart(const QString &path);
// One folder level up: "/a/b" gives "/a", "/a" and "/a/" give "/", "/" and "" give "".
QString ParentPath(const QString &path);
