// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// The form the program keeps its own pictures in: their pixels as they are, written at build
// time from the SVG drawings. Showing one then reads no image format at all: no decoder to set
// up and no decompression, which for PNG files cost a cold start some 2 ms, most of it at the
// first picture.
//
// The bytes: "LSTRPIX1", the width and the height as 32-bit little-endian numbers, then the
// rows from the top, each pixel as red, green, blue and alpha bytes, premultiplied.
namespace PicturePixels {

QByteArray encode(const QImage &image);

// The picture the bytes hold, as an image of its own; a null image when they are not one
// (another format, cut short, or bytes left over).
QImage decode(const QByteArray &bytes);

} // namespace PicturePixels
