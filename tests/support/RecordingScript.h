// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Writes at `path` an executable shell script that records how it was started: its argument
// count and then each argument, one a line, into the file "arguments" beside itself (written
// whole, then renamed into place). Returns that file's path, or empty when the script could
// not be written.
QString writeRecordingScript(const QString &path);
