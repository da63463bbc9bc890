// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// How many pixels of `image` are not fully transparent: a picture that is there paints some.
inline int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++painted;
    return painted;
}
