// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileactions/ProgramCaption.h"

QString ProgramCaption(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QStringLiteral("% свободна %");
    return name.left(dot);
}
