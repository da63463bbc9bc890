// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QIODevice;

// The content type the web engine is given for a shown file: known from its name, or from
// its first bytes when the name says nothing. Any kind of text the engine would not render
// as markup shows as plain text (a script, a table of values, a log) instead of turning into
// a download, read as UTF-8 when its first bytes are UTF-8 (the system's encoding of text)
// and by the engine's default otherwise. `file` is open for reading and left where it was.
QByteArray shownFileType(const QByteArray &path, QIODevice &file);
