// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QIODevice;

// The content type the web engine is given for a shown file: known from its name, or from
// its first bytes when the name says nothing. Any kind of text the engine would not render
// as markup shows as plain text (a script, a table of values, a log) instead of turning into
// a download, with its charset as textCharset (names/TextCharset.h) tells it.
// `file` is open for reading and left where it was.
QByteArray shownFileType(const QByteArray &path, QIODevice &file);

// The content type the engine is given for a member of a book or help file, by `name` (its
// path within the container) and its content: its own, as a web server would give it, for its
// style sheets and scripts must keep theirs. A page that does not say
// its charset is read in `codePage` when its help file names one, else in the charset told
// from its bytes.
QByteArray shownMemberType(const QByteArray &name, const QByteArray &content,
                           const QByteArray &codePage);

// Whether the engine shows content of `type` (as shownFileType gives it) by itself: a page,
// text, a picture, a PDF, a video or a sound. Anything else it could only offer to save.
bool engineShows(const QByteArray &type);
