// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One mounted volume as the system reports it.
struct VolumeRecord
{
    QString mountPoint;
    QString device;
    QString fsType;
    // The block device's disk is marked removable by the kernel (USB sticks, card
    // readers, optical drives).
    bool removable = false;
};

// The mount points of the fixed local volumes among `volumes`: a real block device under
// /dev/ that is neither removable, nor mounted under /media or /run/media, nor a loop
// device, nor a memory, overlay or image file system. "/" always counts. Sorted, each
// mount point once.
QStringList fixedVolumeMountPoints(const QList<VolumeRecord> &volumes);

// The mount points of this machine's fixed local volumes (the rules above), read from the
// mounted volumes that are valid and ready.
QStringList fixedVolumeMountPoints();
