// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Resources.h"

#include <QHash>

void initListarResources()
{
    Q_INIT_RESOURCE(resources);
}

QIcon programPicture(const QString &resourcePath)
{
    static QHash<QString, QIcon> pictures;
    auto found = pictures.constFind(resourcePath);
    if (found == pictures.constEnd()) {
        initListarResources();
        found = pictures.insert(resourcePath, QIcon(resourcePath));
    }
    return *found;
}
