// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The list picture for a file name by its extension: the text from the name's last "." to
// its end, unless a "/" comes after that dot; its first three characters (the dot and two
// more), lower-cased. ".ht" 0, ".mh" 1, ".pd" 2, ".jp" 3, ".gi" 4, ".ti" 5, ".pn" 6, ".bm" 7,
// ".tx" 8, ".ex" 9, ".ra" and ".zi" 10, ".dj" 15. A name none of these match gets the
// picture of its kind (kindOfName) when the viewer renders that kind itself: a Markdown note,
// source code, an EPUB book, a CHM help file; -1 (no picture) for anything else, also for a
// name without an extension.
int ExtensionImageIndex(const QString &name);
