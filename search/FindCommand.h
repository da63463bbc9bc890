// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// listar --find QUERY [FOLDER]: the files under FOLDER (the working folder when left out),
// subfolders included, whose text holds QUERY (SearchQuery), best first, printed one path
// per line as its bytes on disk. It brings the program's search index up to date for the
// folder first, as a search in the window does. `words` are the words after --find, each the
// text of its bytes (LocalPath::text()). Returns the exit status: 0 with hits, 1 with none,
// 2 on an error (said on standard error in Russian).
int runFindCommand(const QStringList &words, const QString &workingFolder);
