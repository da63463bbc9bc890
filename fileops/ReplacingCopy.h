// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <functional>
#include <sys/stat.h>

// Whether a copy may take the place of an existing file.
enum class Placement
{
    Replace,
    NeverReplace // the copy is put in place only where nothing bears its name (else EEXIST)
};

// Copies the regular file `source` (its contents, its permission bits and times) to
// `destination`. The copy is written to a temporary file beside `destination`, synced, and
// only then renamed to it, so `destination` is always either what it was before or the
// complete copy, and no temporary file is left behind. `copied` receives the status of the
// source that was copied. `progress` is asked after every chunk with the bytes copied so far;
// false cancels. Returns 0, ECANCELED when cancelled, or the errno of the failure.
int replacingCopy(const QByteArray &source, const QByteArray &destination, Placement placement,
                  struct stat &copied, const std::function<bool(qint64 copied)> &progress);
