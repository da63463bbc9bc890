// SPDX-License-Identifier: GPL-3.0-or-later
#include "folders/CollationOrder.h"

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

// A key unit per UTF-16 unit, following the collator's order of the units on their own:
// units it finds equal share a value, units it ignores get 0 and are left out of keys.
// With `fold`, a unit takes the value of its case fold, so names differing in case only
// get equal keys and the check by insertion orders them.
std::vector<char16_t> keyUnits(const QStringList &names, const QCollator &collator, bool fold)
{
    std::vector<char> seen(0x10000);
    for (const QString &name : names)
        for (const QChar c : name)
            seen[c.unicode()] = true;
    std::vector<char16_t> units;
    for (char32_t u = 0; u < 0x10000; ++u)
        if (seen[u])
            units.push_back(fold ? QChar(char16_t(u)).toCaseFolded().unicode() : char16_t(u));
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    const auto view = [](const char16_t &u) { return QStringView(&u, 1); };
    std::stable_sort(units.begin(), units.end(), [&](const char16_t &a, const char16_t &b) {
        return collator.compare(view(a), view(b)) < 0;
    });
    std::vector<char16_t> rank(0x10000, 0);
    char16_t next = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (collator.compare(view(units[i]), QStringView()) == 0)
            continue;
        if (next == 0 || collator.compare(view(units[i - 1]), view(units[i])) != 0)
            ++next;
        rank[units[i]] = next;
    }
    if (fold)
        for (char32_t u = 0; u < 0x10000; ++u)
            if (seen[u])
                rank[u] = rank[QChar(char16_t(u)).toCaseFolded().unicode()];
    return rank;
}

struct KeyedName
{
    quint32 offset; // of the key in the key text
    quint32 length;
    quint32 name;
};

// Multikey quicksort: partitions by one key unit at a time, so the long prefixes that
// names in one folder share are looked at once per group instead of once per comparison.
class KeySorter
{
public:
    explicit KeySorter(const std::vector<char16_t> &text) : text_(text) {}

    void sort(KeyedName *names, size_t count, quint32 depth)
    {
        while (count > SmallGroup) {
            const int pivot = medianOfThree(unit(names[0], depth), unit(names[count / 2], depth),
                                            unit(names[count - 1], depth));
            // [0, less) below the pivot, [less, more) equal to it, [more, count) above.
            size_t less = 0;
            size_t i = 0;
            size_t more = count;
            while (i < more) {
                const int u = unit(names[i], depth);
                if (u < pivot)
                    std::swap(names[less++], names[i++]);
                else if (u > pivot)
                    std::swap(names[i], names[--more]);
                else
                    ++i;
            }
            sort(names, less, depth);
            sort(names + more, count - more, depth);
            if (pivot == End)
                return; // the equal group is complete keys: nothing left to order
            names += less;
            count = more - less;
            ++depth;
        }
        std::sort(names, names + count, [&](const KeyedName &a, const KeyedName &b) {
            return rest(a, depth).compare(rest(b, depth)) < 0;
        });
    }

private:
    static constexpr size_t SmallGroup = 12;
    static constexpr int End = -1;

    int unit(const KeyedName &k, quint32 depth) const
    {
        return depth < k.length ? text_[k.offset + depth] : End;
    }
    QStringView rest(const KeyedName &k, quint32 depth) const
    {
        return depth < k.length ? QStringView(text_.data() + k.offset + depth, k.length - depth)
                                : QStringView();
    }
    static int medianOfThree(int a, int b, int c)
    {
        return std::max(std::min(a, b), std::min(std::max(a, b), c));
    }

    const std::vector<char16_t> &text_;
};

// Sorts by a key per name built from keyUnits(). A collator that compares plain code
// units (the C locale) gets exact keys; others get keys of case-folded units.
std::vector<quint32> sortByUnitKeys(const QStringList &names, const QCollator &collator)
{
    const bool plainUnits = collator.locale().language() == QLocale::C &&
                            collator.caseSensitivity() == Qt::CaseSensitive;
    const std::vector<char16_t> rank = keyUnits(names, collator, !plainUnits);
    size_t units = 0;
    for (const QString &name : names)
        units += size_t(name.size());
    std::vector<char16_t> keyText(units);
    std::vector<KeyedName> keyed(names.size());
    char16_t *out = keyText.data();
    for (qsizetype i = 0; i < names.size(); ++i) {
        KeyedName &k = keyed[i];
        k.offset = quint32(out - keyText.data());
        k.name = quint32(i);
        for (const QChar c : names.at(i))
            if (const char16_t r = rank[c.unicode()])
                *out++ = r;
        k.length = quint32(out - keyText.data() - k.offset);
    }
    KeySorter(keyText).sort(keyed.data(), keyed.size(), 0);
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
