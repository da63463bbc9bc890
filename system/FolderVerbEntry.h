// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder context-menu verb as the desktop sees it: a desktop entry for folders in the
// user's applications folder ($XDG_DATA_HOME/applications), so file managers offer this
// program for a folder and start it with the folder's path as its one argument. It never
// becomes the desktop's default opener of folders: the desktop would pick the entry of the
// user's own folder before any system one when no default is named, so the opener in use
// is named first (MimeDefaults). Left behind when the program is removed, it is ignored
// (TryExec), and the named opener keeps opening folders.
class FolderVerbEntry
{
public:
    // Where the entry lives.
    static QString filePath();
    // The entry's Exec value for `executable`: quoted as the desktop entry format asks, so
    // spaces, quotes, "$", "`", "\" and "%" in the path stay plain text, followed by %f.
    static QString execLine(const QString &executable);
    // Writes (or replaces) the entry for `executable`, after naming the present opener of
    // folders their default where none is named. Throws ListarError when either cannot be
    // written. The desktop's MIME cache is then refreshed, when the tool for it is there.
    static void install(const QString &executable);
    // Removes the entry; a missing entry is no error. Throws ListarError when it is there
    // and cannot be removed. The desktop's MIME cache is then refreshed, as after install.
    static void remove();
};
