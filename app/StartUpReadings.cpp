// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartUpReadings.h"

#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "system/FixedVolumes.h"

namespace {

// Which of the two keys are there. The program key is left current when it is.
struct KeysThere
{
    bool bookmarks = false;
    bool programs = false;
};

KeysThere lookUpKeys(SettingsStore &store)
{
    KeysThere keys;
    keys.bookmarks = store.openKey(RegistryKeys::BookmarksKey, false);
    keys.programs = store.openKey(RegistryKeys::ProgramsKey, false);
    return keys;
}

// The values of those of the keys that are there, in the order the window takes them.
void readValues(SettingsStore &store, StoredOptions &options, KeysThere keys)
{
    // A value that is there, read by `read`; nothing when it is missing.
    const auto stored = [&store](const QString &value, auto read) {
        using Value = decltype((store.*read)(value));
        return store.valueExists(value) ? std::optional<Value>((store.*read)(value)) : std::nullopt;
    };
    if (keys.programs) {
        options.copyTargetFolder =
            stored(StoredValues::CopyTargetFolder, &SettingsStore::readString);
        options.rememberTabFolders =
            stored(StoredValues::RememberTabFolders, &SettingsStore::readBool);
    }
    if (keys.bookmarks) {
        store.openKey(RegistryKeys::BookmarksKey, false);
        options.statusBarVisible = stored(StoredValues::StatusBarVisible, &SettingsStore::readBool);
    }
    if (!keys.programs)
        return;
    store.openKey(RegistryKeys::ProgramsKey, false);
    options.listStyle = stored(StoredValues::ListStyle, &SettingsStore::readInteger);
    options.tabSide = stored(StoredValues::TabSide, &SettingsStore::readInteger);
    const auto left = stored(StoredValues::WindowLeft, &SettingsStore::readInteger);
    const auto top = stored(StoredValues::WindowTop, &SettingsStore::readInteger);
    const auto width = stored(StoredValues::WindowWidth, &SettingsStore::readInteger);
    const auto height = stored(StoredValues::WindowHeight, &SettingsStore::readInteger);
    if (left && top && width && height)
        options.windowGeometry = QRect(*left, *top, *width, *height);
    options.windowMaximized = stored(StoredValues::WindowMaximized, &SettingsStore::readBool);
    options.leftPaneWidth = stored(StoredValues::LeftPaneWidth, &SettingsStore::readInteger);
    options.lowerPaneHeight = stored(StoredValues::LowerPaneHeight, &SettingsStore::readInteger);
    options.filterText = stored(StoredValues::FilterText, &SettingsStore::readString);
}

// Opening a key creates it when it is missing, so a first start leaves both keys behind.
StoredOptions readStoredOptions(SettingsStore &store)
{
    StoredOptions options;
    try {
        store.setRootKey(RegistryKeys::RootKey);
        // The keys and all the values come from one snapshot: the store takes its read lock
        // once, not once for each key along the paths and each value, and the options are
        // all of one moment.
        bool keysFound = false;
        store.readSnapshot([&] {
            const KeysThere keys = lookUpKeys(store);
            keysFound = keys.bookmarks && keys.programs;
            if (keysFound)
                readValues(store, options, keys);
        });
        if (!keysFound) {
            // Mostly a first start. The missing keys are made first, a write that cannot be
            // part of a snapshot; then what the keys hold is read. A store only for reading
            // keeps its keys missing, and only the values of the one that is there are read.
            store.openKey(RegistryKeys::BookmarksKey, true);
            store.openKey(RegistryKeys::ProgramsKey, true);
            store.readSnapshot([&] { readValues(store, options, lookUpKeys(store)); });
        }
    } catch (...) {
        options.error = std::current_exception();
    }
    return options;
}

} // namespace

StartUpReader::StartUpReader(const QString &storePath, const LocalPath &startFolder)
    : work_({// The store first: it takes the longest.
             [this, storePath] {
                 store_ = std::make_unique<SettingsStore>(storePath);
                 options_ = readStoredOptions(*store_);
             },
             [this, startFolder] { startFolder_ = FolderReadAhead(startFolder); },
             [this] { fixedVolumes_ = fixedVolumeMountPoints(); }})
{}

StartUpReadings StartUpReader::take()
{
    work_.finish();
    return StartUpReadings{std::move(store_), std::move(options_), std::move(fixedVolumes_),
                           std::move(startFolder_)};
}
