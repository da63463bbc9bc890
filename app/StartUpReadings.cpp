// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartUpReadings.h"

#include "platform/FixedVolumes.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"

namespace {

// Opening a key creates it when it is missing, so a first start leaves both keys behind.
StoredOptions readStoredOptions(SettingsStore &store)
{
    StoredOptions options;
    try {
        store.setRootKey(RegistryKeys::RootKey);
        store.openKey(RegistryKeys::ProgramsKey, true);
        if (store.valueExists(QStringLiteral("DirCopyPaste")))
            options.copyTargetFolder = store.readString(QStringLiteral("DirCopyPaste"));
        if (store.valueExists(QStringLiteral("memori4_5")))
            options.rememberTabFolders = store.readBool(QStringLiteral("memori4_5"));

        store.openKey(RegistryKeys::BookmarksKey, true);
        if (store.valueExists(QStringLiteral("NStatusBarVisible")))
            options.statusBarVisible = store.readBool(QStringLiteral("NStatusBarVisible"));

        store.openKey(RegistryKeys::ProgramsKey, true);
        if (store.valueExists(QStringLiteral("style")))
            options.listStyle = store.readInteger(QStringLiteral("style"));
        if (store.valueExists(QStringLiteral("style_page")))
            options.tabSide = store.readInteger(QStringLiteral("style_page"));

        const auto integer = [&store](const char *name) -> std::optional<int> {
            const QString value = QString::fromLatin1(name);
            if (!store.valueExists(value))
                return std::nullopt;
            return store.readInteger(value);
        };
        const auto left = integer("Form1Left");
        const auto top = integer("Form1Top");
        const auto width = integer("Form1Width");
        const auto height = integer("Form1Height");
        if (left && top && width && height)
            options.windowGeometry = QRect(*left, *top, *width, *height);
        if (store.valueExists(QStringLiteral("Form1Maximized")))
            options.windowMaximized = store.readBool(QStringLiteral("Form1Maximized"));
        options.leftPaneWidth = integer("Panel2Width");
        options.lowerPaneHeight = integer("Panel3Height");
        if (store.valueExists(QStringLiteral("ComboBox1Text")))
            options.filterText = store.readString(QStringLiteral("ComboBox1Text"));
    } catch (...) {
        options.error = std::current_exception();
    }
    return options;
}

} // namespace

std::future<StartUpReadings> readStartUpData(const QString &storePath)
{
    return std::async(std::launch::async, [storePath] {
        auto store = std::make_unique<SettingsStore>(storePath);
        StoredOptions options = readStoredOptions(*store);
        return StartUpReadings{std::move(store), std::move(options), fixedVolumeMountPoints()};
    });
}
