#include "browse/ImageListsmal.h"

#include "platform/Resources.h"

#include <QString>

ImageListsmal::ImageListsmal()
{
    initListarResources();
    icons_.reserve(Count);
    for (int i = 0; i < Count; ++i)
        icons_.append(QIcon(QStringLiteral(":/list/%1.svg").arg(i, 2, 10, QLatin1Char('0'))));
}

QIcon ImageListsmal::icon(int index) const
{
    return index >= 0 && index < Count ? icons_.at(index) : QIcon();
}
