// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DesktopFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The path Qt reports may not exist on disk, hence the isDir() test before returning it.
QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}
