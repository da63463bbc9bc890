// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QString>

class Dialogs;

// The folder chooser of copy and move. `folder` is the remembered destination, passed in and
// out: when it does not name an existing folder it is emptied before the chooser shows (and
// stays empty if the user cancels); otherwise the chooser opens on it. On confirmation it
// receives the chosen folder and the result is true; on cancel the result is false.
bool chooseCopyTarget(Dialogs &dialogs, const QString &title, LocalPath &folder);
