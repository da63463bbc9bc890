// SPDX-License-Identifier: GPL-3.0-or-later
// listar-pictures: renders one of the program's SVG pictures to files of its pixels
// (ui/PicturePixels.h), at build time. The program shows those, so starting it reads no
// SVG and no image format: no SVG library, no icon plug-in, no decoder before the window is on
// the screen.
//
//   listar-pictures PICTURE.svg OUTPUT.pixels:SIZE [OUTPUT.pixels:SIZE ...]
//
// Each output is the whole picture drawn into a square of SIZE pixels. Exit codes: 0 done,
// 1 the picture or an output failed, 2 wrong usage.

#include "ui/PicturePixels.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: listar-pictures PICTURE.svg OUTPUT.pixels:SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "listar-pictures: %s is not a picture\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string output = argv[i];
        const size_t colon = output.rfind(':');
        const int size = colon == std::string::npos ? 0 : std::atoi(output.c_str() + colon + 1);
        if (size <= 0) {
            std::fprintf(stderr, "listar-pictures: %s has no size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        const QString path = QString::fromLocal8Bit(output.substr(0, colon));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(PicturePixels::encode(image)) < 0 ||
            !file.commit()) {
            std::fprintf(stderr, "listar-pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
