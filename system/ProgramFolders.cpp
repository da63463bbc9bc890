// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/ProgramFolders.h"

#include "fileops/TreeRemoval.h"
#include "system/ListarError.h"

#include <QFile>
#include <QStandardPaths>

void ProgramFolders::remove()
{
    for (const auto location :
         {QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation}) {
        const QString base = QStandardPaths::writableLocation(location);
        // Without a home there is no such folder; "/listar" is not the program's.
        if (base.isEmpty())
            continue;
        const QString folder = base + QStringLiteral("/listar");
        if (!removeTree(QFile::encodeName(folder)))
            throw ListarError(QStringLiteral("Не удалось удалить папку \"%1\"").arg(folder));
    }
}
