// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bookmarks/BookmarkSlots.h"

#include <QStringList>
#include <string>
#include <vector>

class SettingsStore;

// A bookmark slot as a test writes it.
struct BookmarkEntry
{
    int slot;
    QString path;
    QString name;
};

inline void fillBookmarks(SettingsStore &store, const std::vector<BookmarkEntry> &entries)
{
    BookmarkSlots bookmarks(store);
    for (const BookmarkEntry &entry : entries)
        bookmarks.WriteBookmark(entry.slot, entry.path, entry.name);
}

// The used slots as "N=path|name" in slot order: one readable text to compare.
inline std::string bookmarkLayout(SettingsStore &store)
{
    const BookmarkSlots bookmarks(store);
    QStringList parts;
    for (const auto &used : bookmarks.ListUsedBookmarks())
        parts << QString::number(used.slot) + '=' + used.path + '|' +
                     bookmarks.ReadBookmarkName(used.slot);
    return parts.join(' ').toStdString();
}
