// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/TextCharset.h"

#include "names/CyrillicCodePages.h"
#include "names/NameReading.h"

#include <QStringDecoder>

namespace {

// Whether the bytes read as UTF-8 (a character cut at their end counts).
bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder(bytes); // decoding happens only when the text is taken
    return !decoder.hasError();
}

} // namespace

QByteArray textCharset(const QByteArray &text)
{
    const QByteArray head = text.left(CharsetSniffedBytes);
    if (head.startsWith("\xFF\xFE"))
        return "utf-16le";
    if (head.startsWith("\xFE\xFF"))
        return "utf-16be";
    if (isUtf8(head))
        return "utf-8";
    // A text has one charset: one that mixes UTF-8 with a code page is read in the code page,
    // which gives its other bytes as the Russian letters they are.
    switch (NameReading::of(head).encoding) {
    case NameReading::Encoding::Cp1251:
    case NameReading::Encoding::Utf8AndCp1251:
        return "windows-1251";
    case NameReading::Encoding::Cp866:
    case NameReading::Encoding::Utf8AndCp866:
        return "ibm866";
    case NameReading::Encoding::Utf8:
    case NameReading::Encoding::DamagedUtf8:
        break;
    }
    return "utf-8";
}

QByteArray textAsUtf8(const QByteArray &text, const QByteArray &charset)
{
    if (charset == "utf-16le" || charset == "utf-16be") {
        QStringDecoder decoder(charset == "utf-16le" ? QStringConverter::Utf16LE
                                                     : QStringConverter::Utf16BE);
        return QString(decoder(text)).toUtf8();
    }
    if (charset == "windows-1251")
        return fromCp1251Lossy(text).toUtf8();
    if (charset == "ibm866")
        return fromCp866Lossy(text).toUtf8();
    return text;
}
