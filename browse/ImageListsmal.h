// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// ImageListsmal: the small pictures of the file list, 16 x 16: the 17 of the original list,
// then one for each kind of file the viewer renders itself. 0 to 10, 15 and 17 to 20 stand
// for file types (see ExtensionImageIndex), 12 is the viewed mark (a star), 13 the current
// mark (a red arrow); 11, 14 and 16 are not used by the list.
class ImageListsmal
{
public:
    static constexpr int ViewedMark = 12;
    static constexpr int CurrentMark = 13;
    static constexpr int MarkdownNote = 17;
    static constexpr int SourceCode = 18;
    static constexpr int EpubBook = 19;
    static constexpr int ChmHelp = 20;
    static constexpr int Count = 21;

    // The picture `index` from the program's resources (":/list/00.pixels" on); a null icon
    // for an index outside 0..Count - 1. A picture is read when first asked for, so a list
    // that never shows a type does not pay for its picture.
    static QIcon icon(int index);
    // What a screen reader says of a row showing picture `index`: the meaning of the two
    // marks, which are pictures only; empty for the others (a type shows in the name).
    static QString description(int index);
};
