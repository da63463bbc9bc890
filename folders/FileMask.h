// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>

// A file-name pattern as the file search understands it: `*` stands for any run of
// characters (also none), `?` for exactly one character, `**` is the same as `*`, and
// "*.*" matches every name, with or without a dot. A mask ending in a dot and three plain
// characters ("*.tif") also matches a name whose extension is longer and starts with them
// ("y.tiff"), as the file search has always found such names through their short form.
// Letters match ignoring case (Unicode case folding, so Cyrillic folds too). A character is
// a code point: `?` never matches half of a surrogate pair.
class FileMask
{
public:
    explicit FileMask(QStringView pattern);

    bool matches(QStringView name) const;

private:
    bool globMatches(QStringView name) const;

    std::u32string pattern_; // case-folded code points, runs of `*` collapsed
    bool matchesEverything_ = false;
    bool threeCharacterExtension_ = false;
};

// The masks of the file filter whose combo box item index is `comboItemIndex`: -1 (nothing
// picked) and 0 "htm", 1 "htm,jpg..", 2 "pdf", 3 "Jpg,cif", 4 "txt", 5 "*.*"; none for any
// other index, which leaves the list empty.
QStringList filterMasks(int comboItemIndex);

// The masks of a filter typed into the box: its words, separated by commas, semicolons or
// spaces. A word with `*` or `?` is a mask as it stands; any other word is an extension,
// with or without its dot ("md" and ".md" give "*.md", "tar.gz" gives "*.tar.gz"). A text
// without words gives the masks of "htm", as with nothing picked.
QStringList typedFilterMasks(const QString &text);
