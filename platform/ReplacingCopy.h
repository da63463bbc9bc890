#pragma once

#include <QByteArray>
#include <functional>
#include <sys/stat.h>

// Copies the regular file `source` (its contents, its permission bits and times) to
// `destination`, which may exist. The copy is written to a temporary file beside
// `destination`, synced, and only then renamed over it, so `destination` is always either
// what it was before or the complete copy, and no temporary file is left behind.
// `copied` receives the status of the source that was copied. `progress` is asked after every
// chunk with the bytes copied so far; false cancels. Returns 0, ECANCELED when cancelled, or
// the errno of the failure.
int replacingCopy(const QByteArray &source, const QByteArray &destination, struct stat &copied,
                  const std::function<bool(qint64 copied)> &progress);
