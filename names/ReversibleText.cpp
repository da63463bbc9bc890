// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/ReversibleText.h"

namespace {

constexpr char16_t FirstRawByte = 0xDC80; // stands for the byte 0x80; 0xDCFF for 0xFF

bool isContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point of the valid UTF-8 sequence at the start of `bytes` and its length, or a
// length of 0 when there is none: overlong forms, surrogates and code points past U+10FFFF
// are not valid, so whatever is decoded encodes back to the very same bytes.
struct Decoded
{
    char32_t codePoint;
    int length;
};

Decoded decodeOne(const uint8_t *bytes, qsizetype available)
{
    const uint8_t lead = bytes[0];
    int length = 0;
    char32_t codePoint = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        lowest = 0x10000;
    } else {
        return {0, 0};
    }
    if (available < length)
        return {0, 0};
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(bytes[i]))
            return {0, 0};
        codePoint = codePoint << 6 | (bytes[i] & 0x3F);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {0, 0};
    return {codePoint, length};
}

} // namespace

namespace ReversibleText {

bool isRawByteAt(QStringView text, qsizetype i)
{
    const char16_t unit = text[i].unicode();
    return unit >= FirstRawByte && unit <= 0xDCFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

uint8_t rawByteAt(QStringView text, qsizetype i)
{
    return uint8_t(text[i].unicode() - FirstRawByte + 0x80);
}

QString fromBytes(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
    const qsizetype size = bytes.size();
    QString text(size, Qt::Uninitialized); // never more units than bytes
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            *out++ = data[i++];
            continue;
        }
        const Decoded decoded = decodeOne(data + i, size - i);
        if (decoded.length == 0) {
            *out++ = char16_t(FirstRawByte + (data[i++] - 0x80));
        } else if (decoded.codePoint >= 0x10000) {
            *out++ = QChar::highSurrogate(decoded.codePoint);
            *out++ = QChar::lowSurrogate(decoded.codePoint);
            i += decoded.length;
        } else {
            *out++ = char16_t(decoded.codePoint);
            i += decoded.length;
        }
    }
    text.truncate(out - reinterpret_cast<char16_t *>(text.data()));
    return text;
}

QByteArray toBytes(QStringView text)
{
    if (!holdsRawBytes(text))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() * 3);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isRawByteAt(text, i))
            continue;
        bytes += text.sliced(runStart, i - runStart).toUtf8();
        bytes += char(rawByteAt(text, i));
        runStart = i + 1;
    }
    bytes += text.sliced(runStart).toUtf8();
    return bytes;
}

bool holdsRawBytes(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isRawByteAt(text, i))
            return true;
    }
    return false;
}

} // namespace ReversibleText
