// SPDX-License-Identifier: GPL-3.0-or-later
#include "MinimalList.h"

#include <QCollator>
#include <QDirIterator>
#include <QStringListModel>
#include <algorithm>
#include <vector>

// Pairs each file name with its collation key, sorts the pairs, then copies the names in that
// order into the returned list's model; a missing folder gives an empty list.
std::unique_ptr<QListView> minimalList(const QString &folder)
{
    QCollator collator;
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        const QString name = files.nextFileInfo().fileName();
        keyed.emplace_back(collator.sortKey(name), name);
    }
    // Only keys are compared, and std::sort is not stable, so names with equal keys come in no
    // fixed order.
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList names;
    names.reserve(qsizetype(keyed.size()));
    for (const auto &entry : keyed)
        names << entry.second;

    auto list = std::make_unique<QListView>();
    list->setUniformItemSizes(true);
    // The list is the model's parent and deletes it; setModel alone takes no ownership.
    list->setModel(new QStringListModel(names, list.get()));
    list->resize(869, 525);
    return list;
}
