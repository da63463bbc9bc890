// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PicturePixels.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr char Magic[] = "LSTRPIX1";
// sizeof counts the literal's closing zero too, which is not written: 9 - 1 = 8.
constexpr qsizetype MagicSize = sizeof Magic - 1;
constexpr qsizetype HeaderSize = MagicSize + 2 * sizeof(quint32);
// Byte order of its own, whatever the machine's: red, green, blue, alpha.
constexpr QImage::Format PixelFormat = QImage::Format_RGBA8888_Premultiplied;
// Far above any picture of the program, and low enough that the size cannot overflow.
constexpr quint32 MaxSide = 4096;

} // namespace

namespace PicturePixels {

// A null image gives the header alone, 0 by 0, which decode() turns back into a null image.
QByteArray encode(const QImage &image)
{
    const QImage pixels = image.convertToFormat(PixelFormat);
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    QByteArray bytes(Magic, MagicSize);
    bytes.resize(HeaderSize + rowBytes * pixels.height());
    char *out = bytes.data() + MagicSize;
    qToLittleEndian<quint32>(quint32(pixels.width()), out);
    qToLittleEndian<quint32>(quint32(pixels.height()), out + sizeof(quint32));
    out = bytes.data() + HeaderSize;
    // Row by row, since an image's scan lines may be padded beyond `rowBytes`, while the encoded
    // rows follow each other without gaps.
    for (int y = 0; y < pixels.height(); ++y, out += rowBytes)
        std::memcpy(out, pixels.constScanLine(y), size_t(rowBytes));
    return bytes;
}

QImage decode(const QByteArray &bytes)
{
    // The size is tested first, which keeps memcmp and both header reads within the bytes.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.constData(), Magic, MagicSize) != 0)
        return {};
    const char *header = bytes.constData() + MagicSize;
    const quint32 width = qFromLittleEndian<quint32>(header);
    const quint32 height = qFromLittleEndian<quint32>(header + sizeof(quint32));
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        return {};
    const qsizetype rowBytes = qsizetype(width) * 4;
    // A 2 by 3 picture takes exactly 16 + 8 * 3 = 40 bytes; 39 or 41 are refused. The copy loop
    // below relies on this match to stay within `bytes`.
    if (bytes.size() != HeaderSize + rowBytes * qsizetype(height))
        return {};
    QImage image(int(width), int(height), PixelFormat);
    // QImage is null when its memory cannot be allocated; there would be no rows to copy into.
    if (image.isNull())
        return {};
    const char *in = bytes.constData() + HeaderSize;
    for (int y = 0; y < image.height(); ++y, in += rowBytes)
        std::memcpy(image.scanLine(y), in, size_t(rowBytes));
    return image;
}

} // namespace PicturePixels
