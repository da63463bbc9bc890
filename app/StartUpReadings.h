#pragma once

#include <QString>
#include <QStringList>
#include <future>
#include <memory>

class SettingsStore;

// What start-up reads from the disk before the window can be finished: the settings file
// and the fixed volumes for the drive buttons.
struct StartUpReadings
{
    std::unique_ptr<SettingsStore> store;
    QStringList fixedVolumes;
};

// Starts reading them on a thread of their own, so the disk is waited on while the
// window's controls are built. The store is used only from the calling thread once the
// result has been taken.
std::future<StartUpReadings> readStartUpData(const QString &storePath);
