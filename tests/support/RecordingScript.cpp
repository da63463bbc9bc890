// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordingScript.h"

#include <QFile>
#include <QFileInfo>

// Writes a shell script that logs its arguments, makes it executable for its owner and returns the
// path where the log appears once it runs.
QString writeRecordingScript(const QString &path)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/arguments\"\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    // Linux refuses to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(path).absolutePath() + "/arguments";
}
