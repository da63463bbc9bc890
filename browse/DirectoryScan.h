#pragma once

#include <QString>
#include <QStringList>

// The names of the entries of `folder` that match at least one of `masks` (see FileMask),
// each name once, in directory order. "." and ".." are never listed, nor any entry that is
// a folder, also through a symbolic link; hidden (dot) files are. A link that leads nowhere
// is listed like a file. A folder that cannot be read gives no names and no error; names
// are decoded from the file system's encoding (UTF-8).
QStringList matchingFileNames(const QString &folder, const QStringList &masks);

// The names of the entries of `folder` that are folders, also through a symbolic link,
// hidden ones included, "." and ".." not, in directory order. Like matchingFileNames, it
// reads the entry types from the listing and gives nothing for a folder it cannot read.
QStringList subfolderNames(const QString &folder);
