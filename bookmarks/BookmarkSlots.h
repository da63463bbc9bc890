// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class SettingsStore;

// The fifteen folder bookmark slots kept under the bookmarks key. Slot N is the path value
// "NmenuZakladkaN" and the name value "NmenuZakladkaNc"; a slot is used when its path value
// exists, whatever its text. Nothing is cached: every call opens the bookmarks key (creating
// it) and reads the store afresh, since other handlers move the store's current key.
//
// Paths match when they are equal exactly: file names are case-sensitive here, so "/Photo"
// and "/photo" are different folders, and "/a" and "/a/" are different texts. A free slot
// takes part in matching with empty text as its path. A path is kept as the reversible text
// of its folder's bytes (see LocalPath), so a folder whose name is not UTF-8 is found again.
class BookmarkSlots
{
public:
    static constexpr int SlotCount = 15;

    struct UsedBookmark
    {
        int slot;
        QString path;
        bool operator==(const UsedBookmark &) const = default;
    };

    explicit BookmarkSlots(SettingsStore &store) : store_(store) {}

    // The value names of slot N (1 to 15).
    static QString pathValueName(int slot);
    static QString nameValueName(int slot);
    // A stored path or name as people read it. A name starts as its bookmark's path, so it
    // may hold a folder name that is not UTF-8 too.
    static QString shownText(const QString &stored);

    // Each used slot with its path, in ascending slot order.
    std::vector<UsedBookmark> ListUsedBookmarks() const;
    bool IsBookmarkSlotUsed(int slot) const;
    // Empty text for a missing value.
    QString ReadBookmarkPath(int slot) const;
    QString ReadBookmarkName(int slot) const;
    // The slots whose path matches `path`, ascending; an empty path matches every free slot.
    std::vector<int> FindBookmarkSlots(const QString &path) const;
    // True for a stored path, and for an empty path while any slot is free.
    bool IsFolderBookmarked(const QString &path) const;
    // The lowest free slot; none when all fifteen are used.
    std::optional<int> FirstFreeBookmarkSlot() const;
    // Writes the path value first, then the name value.
    void WriteBookmark(int slot, const QString &path, const QString &name);
    // Writes the name value only; the path stays.
    void SetBookmarkName(int slot, const QString &name);
    // Frees every slot whose path matches; the other slots keep their numbers.
    void DeleteBookmarksByPath(const QString &path);
    // Swaps everything two slots hold, used or free. A used slot without a name value comes
    // out with an empty one.
    void ExchangeBookmarkSlots(int a, int b);
    // Makes slots 1 to paths.size() hold the bookmarks in the order of `paths`, each with its
    // own name. Given the paths of the used slots each once, the slots after them end up
    // free; a path that matches no slot leaves its target slot as it was.
    void ReorderBookmarkSlots(const QStringList &paths);

private:
    void openKey() const;

    SettingsStore &store_;
};
