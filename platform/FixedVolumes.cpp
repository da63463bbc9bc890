// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedVolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace {

// File systems that live in memory or in an image file, even when a /dev/ name is shown
// for them.
bool isVirtualFileSystem(const QString &fsType)
{
    static const QStringList types = {QStringLiteral("tmpfs"),    QStringLiteral("devtmpfs"),
                                      QStringLiteral("ramfs"),    QStringLiteral("overlay"),
                                      QStringLiteral("squashfs"), QStringLiteral("iso9660")};
    return types.contains(fsType);
}

bool isUnder(const QString &mountPoint, const QString &folder)
{
    return mountPoint == folder || mountPoint.startsWith(folder + QLatin1Char('/'));
}

bool isFixed(const VolumeRecord &volume)
{
    return volume.device.startsWith(QLatin1String("/dev/")) &&
           !volume.device.startsWith(QLatin1String("/dev/loop")) &&
           !isVirtualFileSystem(volume.fsType) && !volume.removable &&
           !isUnder(volume.mountPoint, QStringLiteral("/media")) &&
           !isUnder(volume.mountPoint, QStringLiteral("/run/media"));
}

// Whether the kernel marks the disk behind `device` removable. A partition
// (/sys/class/block/sda1) sits inside its disk's folder (/sys/devices/.../sda), which holds
// the flag; a device the kernel does not list as a block device counts as fixed.
bool isRemovableDevice(const QString &device)
{
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return false;
    QString disk = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (disk.isEmpty())
        return false;
    if (QFileInfo::exists(disk + QStringLiteral("/partition")))
        disk = QFileInfo(disk).path();
    QFile flag(disk + QStringLiteral("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

} // namespace

QStringList fixedVolumeMountPoints(const QList<VolumeRecord> &volumes)
{
    QStringList mountPoints = {QStringLiteral("/")};
    for (const VolumeRecord &volume : volumes) {
        if (isFixed(volume))
            mountPoints.append(volume.mountPoint);
    }
    std::sort(mountPoints.begin(), mountPoints.end());
    mountPoints.erase(std::unique(mountPoints.begin(), mountPoints.end()), mountPoints.end());
    return mountPoints;
}

QStringList fixedVolumeMountPoints()
{
    QList<VolumeRecord> volumes;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        // Bind mounts of single files (a container's /etc/hosts) are no volumes to browse.
        if (!storage.isValid() || !storage.isReady() || !QFileInfo(storage.rootPath()).isDir())
            continue;
        const QString device = QFile::decodeName(storage.device());
        volumes.append({storage.rootPath(), device, QString::fromLatin1(storage.fileSystemType()),
                        device.startsWith(QLatin1String("/dev/")) && isRemovableDevice(device)});
    }
    return fixedVolumeMountPoints(volumes);
}
