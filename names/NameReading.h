// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// How the bytes of one file name are read for people. Linux names are UTF-8, but names
// made on Windows come in code page 1251 (copies from old disks) or 866 (unpacked from
// archives), a name can be damaged UTF-8, and a name can mix UTF-8 with one of those pages
// (a Windows name that got a prefix or a suffix on Linux).
struct NameReading
{
    enum class Encoding
    {
        Utf8,
        DamagedUtf8, // valid UTF-8 with bytes that are not: each shown as U+FFFD
        Cp1251,
        Cp866,
        Utf8AndCp1251, // valid UTF-8 kept, the other bytes read in 1251
        Utf8AndCp866,  // valid UTF-8 kept, the other bytes read in 866
    };

    // A name that is valid UTF-8 reads as its characters. Any other name is read as damaged
    // UTF-8; when it holds valid UTF-8 beyond ASCII and a run of at least two bytes that are
    // not UTF-8, as that UTF-8 with the other bytes in 1251 and in 866; and as 1251 and as
    // 866. The reading with the most Russian letters in their usual cases wins (lower case,
    // or upper case at the start of a word or after another capital); a tie goes to the
    // earlier of those five: Russian UTF-8 read as 1251 makes about as many letters of the
    // usual cases ("РЇРЅРІР°СЂСЊ" for "Январь"). A lone byte among valid UTF-8 is rather a
    // character cut short than a letter of another code page, so it alone never makes a mix.
    static NameReading of(QByteArrayView name);

    QString text;
    Encoding encoding;

    // Nothing for a UTF-8 name. Otherwise, for a tooltip: that the name is not UTF-8, how it
    // is shown, and its bytes with every one that is not plain ASCII written as \xNN.
    QString mark(QByteArrayView name) const;
};
