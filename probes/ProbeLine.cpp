// SPDX-License-Identifier: GPL-3.0-or-later
#include "probes/ProbeLine.h"

#include "probes/FirstExposure.h"

#include <QFile>
#include <unistd.h>

namespace {

int probeFd()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("LISTAR_PROBE_FD", &ok);
    return ok ? fd : -1;
}

} // namespace

qint64 residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The second field counts pages.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

bool probeWanted()
{
    return probeFd() >= 0;
}

void writeProbeLine(const QByteArray &line)
{
    const int fd = probeFd();
    if (fd < 0)
        return;
    const QByteArray whole = line + '\n';
    // One write, so a reader gets the line whole; a reader that went away is no concern.
    [[maybe_unused]] const ssize_t written = ::write(fd, whole.constData(), size_t(whole.size()));
}

void probeShown(QWidget &window)
{
    if (probeWanted())
        whenFirstExposed(window,
                         [] { writeProbeLine("shown " + QByteArray::number(residentKiB())); });
}
