// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/CyrillicCodePages.h"

namespace {

// 1251: the characters of 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order. 0x98 has none.
constexpr char16_t cp1251High[64] = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\0',     u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

// 866: the characters of 0xB0 to 0xDF (box drawing) and 0xF0 to 0xFF; 0x80 to 0xAF are А
// to п and 0xE0 to 0xEF are р to я, in order.
constexpr char16_t cp866Boxes[48] = {
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
};
constexpr char16_t cp866Top[16] = {
    u'\u0401', u'\u0451', u'\u0404', u'\u0454', u'\u0407', u'\u0457', u'\u040E', u'\u045E',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u2116', u'\u00A4', u'\u25A0', u'\u00A0',
};

constexpr char16_t CapitalA = u'\u0410'; // А
constexpr char16_t SmallR = u'\u0440';   // р

// `text` through the code page whose characters `charOf` gives, byte by byte.
std::optional<QByteArray> encoded(QStringView text, char16_t (*charOf)(uint8_t))
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        // Below 0x80 the code pages are ASCII; 0 stands for "no character" above it.
        int byte = c.unicode() < 0x80 ? c.unicode() : 0x80;
        while (byte < 0x100 && charOf(uint8_t(byte)) != c.unicode())
            ++byte;
        if (byte == 0x100 || c.unicode() == 0)
            return std::nullopt;
        bytes += char(byte);
    }
    return bytes;
}

template <class CharOf> QString decodedWith(QByteArrayView bytes, CharOf charOf)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t c = charOf(uint8_t(bytes[i]));
        text[i] = c != 0 || bytes[i] == 0 ? QChar(c) : QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

char16_t cp1251Char(uint8_t byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(CapitalA + (byte - 0xC0));
    return cp1251High[byte - 0x80];
}

char16_t cp866Char(uint8_t byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xB0)
        return char16_t(CapitalA + (byte - 0x80));
    if (byte < 0xE0)
        return cp866Boxes[byte - 0xB0];
    if (byte < 0xF0)
        return char16_t(SmallR + (byte - 0xE0));
    return cp866Top[byte - 0xF0];
}

std::optional<QByteArray> toCp1251(QStringView text)
{
    return encoded(text, cp1251Char);
}

std::optional<QByteArray> toCp866(QStringView text)
{
    return encoded(text, cp866Char);
}

QString fromCp1251Lossy(QByteArrayView bytes)
{
    return decodedWith(bytes, cp1251Char);
}

QString fromCp866Lossy(QByteArrayView bytes)
{
    return decodedWith(bytes, cp866Char);
}
