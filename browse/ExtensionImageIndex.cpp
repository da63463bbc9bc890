// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ExtensionImageIndex.h"

#include "browse/ImageListsmal.h"
#include "names/FileKind.h"

namespace {

// The two letters after the dot, lower-cased; 0 when either is not an ASCII letter.
// Every extension of the picture table is a dot and two ASCII letters, and no other
// character lower-cases to one of those letters alone, so nothing else can match.
char16_t lowerAsciiLetter(QChar c)
{
    const char16_t lower = c.unicode() | 0x20;
    return c.unicode() < 0x80 && lower >= u'a' && lower <= u'z' ? lower : 0;
}

constexpr unsigned key(char16_t first, char16_t second)
{
    return unsigned(first) << 8 | unsigned(second);
}

// The original list's picture of `name`, by the dot and two letters its extension starts with.
int typePicture(const QString &name)
{
    // The extension starts at the last "." unless a "/" follows it; it is compared by its
    // first three characters, the dot and two more (this runs for every row of a refill).
    qsizetype dot = name.size() - 1;
    while (dot >= 0 && name[dot] != u'.' && name[dot] != u'/')
        --dot;
    if (dot < 0 || name[dot] != u'.' || name.size() - dot < 3)
        return -1;
    const char16_t first = lowerAsciiLetter(name[dot + 1]);
    const char16_t second = lowerAsciiLetter(name[dot + 2]);
    if (!first || !second)
        return -1;
    switch (key(first, second)) {
    case key(u'h', u't'):
        return 0;
    case key(u'm', u'h'):
        return 1;
    case key(u'p', u'd'):
        return 2;
    case key(u'j', u'p'):
        return 3;
    case key(u'g', u'i'):
        return 4;
    case key(u't', u'i'):
        return 5;
    case key(u'p', u'n'):
        return 6;
    case key(u'b', u'm'):
        return 7;
    case key(u't', u'x'):
        return 8;
    case key(u'e', u'x'):
        return 9;
    case key(u'r', u'a'):
    case key(u'z', u'i'):
        return 10;
    case key(u'd', u'j'):
        return 15;
    default:
        return -1;
    }
}

int kindPicture(FileKind kind)
{
    switch (kind) {
    case FileKind::Markdown:
        return ImageListsmal::MarkdownNote;
    case FileKind::Code:
        return ImageListsmal::SourceCode;
    case FileKind::Epub:
        return ImageListsmal::EpubBook;
    case FileKind::Chm:
        return ImageListsmal::ChmHelp;
    case FileKind::Other:
        break;
    }
    return -1;
}

} // namespace

int ExtensionImageIndex(const QString &name)
{
    // The original table wins: ".txt" stays a text file, and a name it knows costs no second
    // look.
    const int picture = typePicture(name);
    return picture >= 0 ? picture : kindPicture(kindOfName(name).kind);
}
