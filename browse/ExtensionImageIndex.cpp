#include "browse/ExtensionImageIndex.h"

#include <QStringView>
#include <algorithm>
#include <iterator>

namespace {

struct ExtensionPicture
{
    QStringView start;
    int image;
};

constexpr ExtensionPicture Pictures[] = {
    {u".ht", 0}, {u".mh", 1}, {u".pd", 2}, {u".jp", 3},  {u".gi", 4},  {u".ti", 5},  {u".pn", 6},
    {u".bm", 7}, {u".tx", 8}, {u".ex", 9}, {u".ra", 10}, {u".zi", 10}, {u".dj", 15},
};

// The length in UTF-16 units of the first `count` code points of `text` (all of it when
// shorter), never ending between the halves of a surrogate pair.
qsizetype unitsOfCodePoints(QStringView text, int count)
{
    qsizetype units = 0;
    for (int i = 0; i < count && units < text.size(); ++i) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                          text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return units;
}

} // namespace

int ExtensionImageIndex(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || name.lastIndexOf(u'/') > dot)
        return -1;
    const QStringView extension = QStringView(name).sliced(dot);
    // The table holds ASCII only, so comparing without case gives what lower-casing would,
    // without building a string per name (this runs for every row of a refill).
    const QStringView start = extension.first(unitsOfCodePoints(extension, 3));
    const auto found =
        std::find_if(std::begin(Pictures), std::end(Pictures), [&](const ExtensionPicture &p) {
            return start.compare(p.start, Qt::CaseInsensitive) == 0;
        });
    return found == std::end(Pictures) ? -1 : found->image;
}
