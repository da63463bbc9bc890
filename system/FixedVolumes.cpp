// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FixedVolumes.h"

#include <QFile>
#include <QFileInfo>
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
// (/sys/class/block/sda1) is a link into its disk's folder (/sys/devices/.../sda), which
// holds the flag: its ".." is the disk, as the kernel follows the link before it goes up.
// A device the kernel does not list as a block device counts as fixed.
bool isRemovableDevice(const QString &device)
{
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return false;
    const QString block = QStringLiteral("/sys/class/block/") + name;
    const QString disk = QFileInfo::exists(block + QStringLiteral("/partition"))
                             ? block + QStringLiteral("/..")
                             : block;
    QFile flag(disk + QStringLiteral("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

// A mount table field with its \ooo escapes (space, tab, newline, backslash) undone.
QByteArray unescaped(const QByteArray &field)
{
    const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            plain +=
                char((field[i + 1] - '0') << 6 | (field[i + 2] - '0') << 3 | (field[i + 3] - '0'));
            i += 3;
        } else {
            plain += field[i];
        }
    }
    return plain;
}

} // namespace

QList<VolumeRecord> volumesInMountInfo(const QByteArray &table)
{
    constexpr qsizetype rootField = 3;
    constexpr qsizetype mountPointField = 4;
    constexpr qsizetype firstOptionalField = 6;
    QList<VolumeRecord> volumes;
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The optional fields end at a lone "-"; the type and the source follow it.
        const qsizetype end = fields.indexOf(QByteArray("-"), firstOptionalField);
        if (end < 0 || end + 2 >= fields.size())
            continue;
        volumes.append({QFile::decodeName(unescaped(fields[mountPointField])),
                        QFile::decodeName(unescaped(fields[end + 2])),
                        QString::fromLatin1(unescaped(fields[end + 1])), false,
                        QFile::decodeName(unescaped(fields[rootField]))});
    }
    return volumes;
}

QStringList fixedVolumeMountPoints(const QList<VolumeRecord> &volumes)
{
    // Each device's main mount so far.
    QList<const VolumeRecord *> mainMounts;
    for (const VolumeRecord &volume : volumes) {
        if (!isFixed(volume))
            continue;
        const auto same =
            std::find_if(mainMounts.begin(), mainMounts.end(),
                         [&](const VolumeRecord *main) { return main->device == volume.device; });
        if (same == mainMounts.end())
            mainMounts.append(&volume);
        else if (volume.root.size() < (*same)->root.size())
            *same = &volume;
    }
    QStringList mountPoints = {QStringLiteral("/")};
    for (const VolumeRecord *main : mainMounts)
        mountPoints.append(main->mountPoint);
    std::sort(mountPoints.begin(), mountPoints.end());
    mountPoints.erase(std::unique(mountPoints.begin(), mountPoints.end()), mountPoints.end());
    return mountPoints;
}

QStringList fixedVolumeMountPoints()
{
    // Read here once: listing through QStorageInfo reads the whole table again for each
    // volume it finds, and a desktop may list dozens of mounts (a loop device for each snap
    // package).
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    QList<VolumeRecord> volumes;
    if (table.open(QIODevice::ReadOnly)) {
        for (VolumeRecord &volume : volumesInMountInfo(table.readAll())) {
            // The disk's removable flag is looked up only for what passes the other rules.
            if (!isFixed(volume) || !QFileInfo(volume.mountPoint).isDir())
                continue;
            volume.removable = isRemovableDevice(volume.device);
            volumes.append(volume);
        }
    }
    return fixedVolumeMountPoints(volumes);
}
