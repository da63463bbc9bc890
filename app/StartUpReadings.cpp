#include "app/StartUpReadings.h"

#include "platform/FixedVolumes.h"
#include "settings/SettingsStore.h"

std::future<StartUpReadings> readStartUpData(const QString &storePath)
{
    return std::async(std::launch::async, [storePath] {
        return StartUpReadings{std::make_unique<SettingsStore>(storePath),
                               fixedVolumeMountPoints()};
    });
}
