#include "fileactions/FolderChooser.h"

#include "platform/Dialogs.h"

#include <QFileInfo>

bool chooseCopyTarget(Dialogs &dialogs, const QString &title, QString &folder)
{
    if (!QFileInfo(folder).isDir())
        folder.clear();
    const std::optional<QString> chosen = dialogs.chooseFolder(title, folder);
    if (!chosen)
        return false;
    folder = *chosen;
    return true;
}
