// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ImageListsmal.h"

#include "ui/Resources.h"

#include <QString>

// Maps a picture index to its icon, loaded from the resources, and to its spoken meaning.
QIcon ImageListsmal::icon(int index)
{
    if (index < 0 || index >= Count)
        return {};
    // Pads the index to two decimal digits: 7 gives ":/list/07.pixels", 12 gives
    // ":/list/12.pixels".
    return programPicture(QStringLiteral(":/list/%1.pixels").arg(index, 2, 10, QLatin1Char('0')));
}

QString ImageListsmal::description(int index)
{
    switch (index) {
    case ViewedMark:
        return QStringLiteral("просмотренный файл");
    case CurrentMark:
        return QStringLiteral("текущий файл");
    default:
        return {};
    }
}
