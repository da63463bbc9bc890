// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileactions/FolderChooser.h"

#include "browse/PathText.h"
#include "ui/Dialogs.h"

// Runs the chooser over one in-out path: a folder that does not exist is cleared first, and only a
// confirmed choice overwrites it.
bool chooseCopyTarget(Dialogs &dialogs, const QString &title, LocalPath &folder)
{
    if (!namesExistingFolder(folder))
        folder = LocalPath();
    const std::optional<QString> chosen = dialogs.chooseFolder(title, folder.text());
    if (!chosen)
        return false;
    folder = LocalPath(*chosen);
    return true;
}
