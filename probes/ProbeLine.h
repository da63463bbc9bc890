// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QWidget;

// Lines for the benchmarks that time whole processes from outside (bench/bench_process). They
// go to the file descriptor that the environment variable LISTAR_PROBE_FD names, at the
// moment they are written; without that variable nothing is written and nothing is watched.
bool probeWanted();
void writeProbeLine(const QByteArray &line);
// This process's resident memory in KiB (from /proc/self/statm); -1 when it cannot be read.
qint64 residentKiB();

// Writes "shown KIB" once the shown `window` has been exposed and painted for the first
// time, with the process's resident memory at that moment in KiB.
void probeShown(QWidget &window);
