#include "browse/CollationOrder.h"

#include <QStringView>
#include <algorithm>
#include <numeric>

namespace {

// Below this many names the collator's own comparison sorts them at once.
constexpr qsizetype DirectSortLimit = 256;

std::vector<quint32> identityOrder(qsizetype count)
{
    std::vector<quint32> order(count);
    std::iota(order.begin(), order.end(), 0u);
    return order;
}

std::vector<quint32> sortByCollator(const QStringList &names, const QCollator &collator)
{
    std::vector<quint32> order = identityOrder(names.size());
    std::sort(order.begin(), order.end(),
              [&](quint32 a, quint32 b) { return collator.compare(names.at(a), names.at(b)) < 0; });
    return order;
}

std::vector<quint32> sortBySortKeys(const QStringList &names, const QCollator &collator)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString &name : names)
        keys.push_back(collator.sortKey(name));
    std::vector<quint32> order = identityOrder(names.size());
    std::sort(order.begin(), order.end(),
              [&](quint32 a, quint32 b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

// A rank per UTF-16 unit that follows the collator's order of the units on their own:
// units it finds equal share a rank, units it ignores get 0 and are left out of keys.
std::vector<char16_t> unitRanks(const QStringList &names, const QCollator &collator)
{
    std::vector<bool> seen(0x10000);
    for (const QString &name : names)
        for (const QChar c : name) {
            seen[c.unicode()] = true;
            seen[c.toCaseFolded().unicode()] = true;
        }
    std::vector<char16_t> units;
    for (char32_t u = 0; u < 0x10000; ++u)
        if (seen[u])
            units.push_back(char16_t(u));
    const auto view = [](const char16_t &u) { return QStringView(&u, 1); };
    std::stable_sort(units.begin(), units.end(), [&](const char16_t &a, const char16_t &b) {
        return collator.compare(view(a), view(b)) < 0;
    });
    std::vector<char16_t> rank(0x10000, 0);
    char16_t next = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (collator.compare(view(units[i]), QStringView()) == 0)
            continue;
        if (i == 0 || next == 0 || collator.compare(view(units[i - 1]), view(units[i])) != 0)
            ++next;
        rank[units[i]] = next;
    }
    return rank;
}

struct KeyedName
{
    quint64 head; // the key's first four units, for most comparisons
    quint32 offset;
    quint32 length;
    quint32 name;
};

// Sorts by a key per name: the ranks of the case-folded units, a 0, then the ranks of the
// units themselves (letters first, then their case, as locales usually compare). A collator
// that compares plain code units gets the plain ranks alone.
std::vector<quint32> sortByUnitKeys(const QStringList &names, const QCollator &collator)
{
    const std::vector<char16_t> rank = unitRanks(names, collator);
    const bool plainUnits = collator.locale().language() == QLocale::C &&
                            collator.caseSensitivity() == Qt::CaseSensitive;
    std::vector<char16_t> keyText;
    std::vector<KeyedName> keyed(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        KeyedName &k = keyed[i];
        k.offset = quint32(keyText.size());
        k.name = quint32(i);
        if (!plainUnits) {
            for (const QChar c : names.at(i))
                if (const char16_t r = rank[c.toCaseFolded().unicode()])
                    keyText.push_back(r);
            keyText.push_back(0);
        }
        for (const QChar c : names.at(i))
            if (const char16_t r = rank[c.unicode()])
                keyText.push_back(r);
        k.length = quint32(keyText.size() - k.offset);
        k.head = 0;
        for (quint32 j = 0; j < 4; ++j)
            k.head = (k.head << 16) | (j < k.length ? keyText[k.offset + j] : 0);
    }
    const auto key = [&](const KeyedName &k) {
        return QStringView(keyText.data() + k.offset, k.length);
    };
    std::sort(keyed.begin(), keyed.end(), [&](const KeyedName &a, const KeyedName &b) {
        return a.head != b.head ? a.head < b.head : key(a).compare(key(b)) < 0;
    });
    std::vector<quint32> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(),
                   [](const KeyedName &k) { return k.name; });
    return order;
}

// Puts `order` right by insertion with the collator's comparison, unless that takes more
// than `budget` moves; returns whether it finished.
bool settleByInsertion(std::vector<quint32> &order, const QStringList &names,
                       const QCollator &collator, qsizetype budget)
{
    for (size_t i = 1; i < order.size(); ++i) {
        const quint32 moving = order[i];
        size_t j = i;
        while (j > 0 && collator.compare(names.at(order[j - 1]), names.at(moving)) > 0) {
            if (--budget < 0)
                return false;
            order[j] = order[j - 1];
            --j;
        }
        order[j] = moving;
    }
    return true;
}

} // namespace

std::vector<quint32> collationOrder(const QStringList &names, const QCollator &collator)
{
    if (names.size() <= DirectSortLimit)
        return sortByCollator(names, collator);
    std::vector<quint32> order = sortByUnitKeys(names, collator);
    if (settleByInsertion(order, names, collator, names.size()))
        return order;
    return sortBySortKeys(names, collator);
}
