#include "browse/ImageListsmal.h"

#include <QString>
#include <mutex>

// The core library is static: its resources reach the program only when something refers
// to their registration, so the pictures' user makes sure they are registered.
static void registerResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(resources); });
}

ImageListsmal::ImageListsmal()
{
    registerResources();
    icons_.reserve(Count);
    for (int i = 0; i < Count; ++i)
        icons_.append(QIcon(QStringLiteral(":/list/%1.svg").arg(i, 2, 10, QLatin1Char('0'))));
}

QIcon ImageListsmal::icon(int index) const
{
    return index >= 0 && index < Count ? icons_.at(index) : QIcon();
}
