// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The desktop as a place on disk: the user's XDG desktop folder when it exists, else the
// home folder. The tree's desktop node stands for it, and the folder chooser starts there
// when it has no folder to show.
QString desktopFolder();
