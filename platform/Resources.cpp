// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Resources.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>

namespace {

// Adds the PNG picture at `path`, if there is one, to `icon`. Qt's own reader, named outright:
// a reader left to find the format asks every image format plug-in first, which loads them
// all (and the SVG library with one of them) before the window is on the screen. A name
// ending in "@2x" makes a picture for a screen of twice the density.
void addPicture(QIcon &icon, const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(image));
}

} // namespace

QIcon readProgramPicture(const QString &resourcePath, qreal devicePixelRatio)
{
    QIcon icon;
    addPicture(icon, resourcePath);
    // As Qt does for a file it is given: the denser picture only when a screen needs it.
    if (devicePixelRatio > 1.0)
        addPicture(icon, QString(resourcePath).insert(resourcePath.size() - 4, "@2x"));
    return icon;
}

QIcon programPicture(const QString &resourcePath)
{
    static QHash<QString, QIcon> pictures;
    auto found = pictures.constFind(resourcePath);
    if (found == pictures.constEnd())
        found = pictures.insert(resourcePath,
                                readProgramPicture(resourcePath, qGuiApp->devicePixelRatio()));
    return *found;
}

QIcon programWindowIcon()
{
    QIcon icon;
    // One file per size (listar-16.png, listar-32.png, ...): the sizes are the build's to choose.
    for (const QString &file : QDir(QStringLiteral(":/icons")).entryList({"listar-*.png"}))
        addPicture(icon, QStringLiteral(":/icons/") + file);
    return icon;
}
