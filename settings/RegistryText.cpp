// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegistryText_p.h"

#include "names/CyrillicCodePages.h"

#include <QStringDecoder>

namespace RegistryText {

// Converts text between QString and UTF-8, UTF-16LE and code page 1251 bytes, building each result
// in one pass with no state kept between calls. Decoders refuse the whole input at the first thing
// they cannot represent, so callers get complete text or nothing. The two code page functions
// share the cp1251Char table: one looks bytes up in it, the other searches it backwards.
std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

QByteArray toUtf16Le(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first: U+0410 becomes 10 04. Surrogates are written unit by unit and not
        // checked for pairing.
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

std::optional<QString> fromUtf16Le(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
    if (!QStringView(text).isValidUtf16())
        return std::nullopt;
    return text;
}

std::optional<QString> fromCp1251(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const char16_t c = cp1251Char(uint8_t(byte));
        // Zero from the table means an unassigned byte, except for byte 0 itself, which really is
        // U+0000.
        if (c == u'\0' && byte != 0)
            return std::nullopt;
        text += QChar(c);
    }
    return text;
}

std::optional<QByteArray> toCp1251(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes.append(char(u));
            continue;
        }
        // 0xC0 to 0xFF are А to я in order, and no byte below them has one of those.
        constexpr char16_t CapitalA = u'\u0410';
        if (u >= CapitalA && u < CapitalA + 64) {
            bytes.append(char(0xC0 + (u - CapitalA)));
            continue;
        }
        // The remaining characters can only sit in 0x80 to 0xBF, so at most 64 lookups settle it.
        // U+0000 was handled above, so the zero returned for an unassigned byte cannot match here.
        int byte = 0x80;
        while (byte < 0xC0 && cp1251Char(uint8_t(byte)) != u)
            ++byte;
        if (byte == 0xC0)
            return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
}

} // namespace RegistryText
