// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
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
    // The folder of the volume's file system that shows at the mount point: "/" when it is
    // the whole file system, another folder for a bind mount (or a subvolume).
    QString root = QStringLiteral("/");
};

// The volumes listed in a mount table in the kernel's mountinfo format (one line per mount:
// ID, parent ID, device number, root, mount point, options, optional fields, "-", file
// system type, source, super options; spaces and the like in names written as \ooo), with
// their root. Each record's `removable` is false, as the table does not tell. Lines not in
// that form are skipped.
QList<VolumeRecord> volumesInMountInfo(const QByteArray &table);

// The mount points of the fixed local volumes among `volumes`: a real block device under
// /dev/ that is neither removable, nor mounted under /media or /run/media, nor a loop
// device, nor a memory, overlay or image file system. A device counts once, at its main
// mount point: the one with the shortest root (the whole file system before a folder of
// it bound elsewhere), the earliest in `volumes` among equals. "/" always counts. Sorted,
// each mount point once.
QStringList fixedVolumeMountPoints(const QList<VolumeRecord> &volumes);

// The mount points of this machine's fixed local volumes (the rules above), read from this
// process's mount table; a mount point that is not a folder (a bind-mounted file) is left
// out.
QStringList fixedVolumeMountPoints();
