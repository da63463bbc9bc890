// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Removes `path`: a file or a symbolic link as it is, a folder with everything in it. A link
// is never followed, `path` itself included, so nothing outside the tree is touched. True when
// nothing is left there (also when there was nothing).
bool removeTree(const QByteArray &path);
