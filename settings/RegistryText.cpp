#include "settings/RegistryText_p.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

// Characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order. 0x98 has none.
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

constexpr char16_t firstCyrillic = u'\u0410'; // А, the character of 0xC0

} // namespace

namespace RegistryText {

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
        const auto b = uint8_t(byte);
        if (b < 0x80)
            text += QChar(char16_t(b));
        else if (b >= 0xC0)
            text += QChar(char16_t(firstCyrillic + (b - 0xC0)));
        else if (cp1251High[b - 0x80] != u'\0')
            text += QChar(cp1251High[b - 0x80]);
        else
            return std::nullopt;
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
        } else if (u >= firstCyrillic && u < firstCyrillic + 64) {
            bytes.append(char(0xC0 + (u - firstCyrillic)));
        } else {
            const auto *found = std::find(std::begin(cp1251High), std::end(cp1251High), u);
            if (found == std::end(cp1251High))
                return std::nullopt;
            bytes.append(char(0x80 + (found - std::begin(cp1251High))));
        }
    }
    return bytes;
}

} // namespace RegistryText
