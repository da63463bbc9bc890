// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Starts the program at `program` with `argument` as its one argument, both passed as their
// exact bytes (QProcess would convert them from text, losing what is not UTF-8), through no
// shell. The program runs detached: in a session of its own, nobody's child here, so it
// outlives this process and is never left a zombie. True once the program's code runs;
// false when it could not be started (missing, not executable, no process left).
bool startDetached(const QByteArray &program, const QByteArray &argument);
