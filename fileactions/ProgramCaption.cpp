// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileactions/ProgramCaption.h"

// Shortens a program's file name for the menu, so "python3.11" is captioned "python3".
QString ProgramCaption(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("% свободна %");
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
