// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/BookmarkSlots.h"

#include "names/LocalPath.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"

namespace {
// File names are case-sensitive, and a trailing "/" makes another text: only equal texts
// name the same bookmarked folder.
bool pathsMatch(const QString &a, const QString &b)
{
    return a == b;
}
} // namespace

// Slot 3 keeps its path under "NmenuZakladka3" and its name under "NmenuZakladka3c". The path
// value alone decides whether the slot is used. Changing either form would lose the bookmarks
// already stored.
QString BookmarkSlots::pathValueName(int slot)
{
    return QStringLiteral("NmenuZakladka") + QString::number(slot);
}

QString BookmarkSlots::nameValueName(int slot)
{
    return pathValueName(slot) + QLatin1Char('c');
}

QString BookmarkSlots::shownText(const QString &stored)
{
    return LocalPath(stored).shown();
}

// The store is shared and has one current key, which other code may have moved, so the methods
// here open the bookmarks key before they touch a value.
void BookmarkSlots::openKey() const
{
    store_.openKey(RegistryKeys::BookmarksKey, true);
}

// Goes by ascending slot and skips the gaps, so each entry carries its slot number: with slots 1
// and 4 used, the second entry has slot 4.
std::vector<BookmarkSlots::UsedBookmark> BookmarkSlots::ListUsedBookmarks() const
{
    openKey();
    std::vector<UsedBookmark> used;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (store_.valueExists(pathValueName(slot)))
            used.push_back({slot, store_.readString(pathValueName(slot))});
    }
    return used;
}

bool BookmarkSlots::IsBookmarkSlotUsed(int slot) const
{
    openKey();
    return store_.valueExists(pathValueName(slot));
}

QString BookmarkSlots::ReadBookmarkPath(int slot) const
{
    openKey();
    return store_.readString(pathValueName(slot));
}

QString BookmarkSlots::ReadBookmarkName(int slot) const
{
    openKey();
    return store_.readString(nameValueName(slot));
}

// Free slots are not skipped: they read as an empty path, so an empty `path` finds them too.
std::vector<int> BookmarkSlots::FindBookmarkSlots(const QString &path) const
{
    openKey();
    std::vector<int> found;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (pathsMatch(store_.readString(pathValueName(slot)), path))
            found.push_back(slot);
    }
    return found;
}

bool BookmarkSlots::IsFolderBookmarked(const QString &path) const
{
    return !FindBookmarkSlots(path).empty();
}

// Takes the lowest gap: with slots 1, 2 and 4 used the answer is 3. When all are used there is no
// value, and the caller must check for that.
std::optional<int> BookmarkSlots::FirstFreeBookmarkSlot() const
{
    openKey();
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (!store_.valueExists(pathValueName(slot)))
            return slot;
    }
    return std::nullopt;
}

void BookmarkSlots::WriteBookmark(int slot, const QString &path, const QString &name)
{
    openKey();
    store_.writeString(pathValueName(slot), path);
    store_.writeString(nameValueName(slot), name);
}

// Leaves the path alone, so naming a free slot does not make it used.
void BookmarkSlots::SetBookmarkName(int slot, const QString &name)
{
    openKey();
    store_.writeString(nameValueName(slot), name);
}

void BookmarkSlots::DeleteBookmarksByPath(const QString &path)
{
    // The matching slots are collected before the first deletion, and every duplicate of the path
    // goes. Later bookmarks keep their slots, so a gap remains.
    for (const int slot : FindBookmarkSlots(path)) {
        store_.deleteValue(pathValueName(slot));
        store_.deleteValue(nameValueName(slot));
    }
}

void BookmarkSlots::ExchangeBookmarkSlots(int a, int b)
{
    struct SlotState
    {
        bool used;
        QString path;
        QString name;
    };
    openKey();
    if (a == b)
        return;
    const auto read = [this](int slot) {
        return SlotState{store_.valueExists(pathValueName(slot)),
                         store_.readString(pathValueName(slot)),
                         store_.readString(nameValueName(slot))};
    };
    // A free state is passed on by deleting both values, since writing an empty path would make
    // the slot count as used. Exchanging used slot 2 with free slot 5 thus moves the bookmark to 5
    // and frees 2.
    const auto give = [this](int slot, const SlotState &state) {
        if (state.used) {
            store_.writeString(pathValueName(slot), state.path);
            store_.writeString(nameValueName(slot), state.name);
        } else {
            store_.deleteValue(pathValueName(slot));
            store_.deleteValue(nameValueName(slot));
        }
    };
    // Both slots must be read before either is written, or the second write would copy back what
    // the first had just stored.
    const SlotState stateA = read(a);
    const SlotState stateB = read(b);
    give(a, stateB);
    give(b, stateA);
}

// Puts the path at index i into slot i + 1 by exchanges, so a displaced bookmark moves to the
// vacated slot and is not lost. With A, B, C stored and C, A, B wanted, the first pass swaps slots
// 1 and 3, giving C, B, A. The second swaps 2 and 3, giving C, A, B, and the third finds B in
// place.
void BookmarkSlots::ReorderBookmarkSlots(const QStringList &paths)
{
    for (int i = 0; i < paths.size(); ++i) {
        const int target = i + 1;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            if (pathsMatch(ReadBookmarkPath(slot), paths[i]))
                ExchangeBookmarkSlots(target, slot);
        }
    }
}
