// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Resources.h"

#include "ui/PicturePixels.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QResource>

namespace {

// Adds the picture at `path`, if there is one, to `icon`. A name ending in "@2x" makes a
// picture for a screen of twice the density.
void addPicture(QIcon &icon, const QString &path)
{
    const QImage image = PicturePixels::decode(QResource(path).uncompressedData());
    if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(image));
}

} // namespace

QIcon readProgramPicture(const QString &resourcePath, qreal devicePixelRatio)
{
    QIcon icon;
    addPicture(icon, resourcePath);
    // As Qt does for a file it is given: the denser picture only when a screen needs it.
    if (devicePixelRatio > 1.0) {
        const qsizetype dot = resourcePath.lastIndexOf(u'.');
        addPicture(icon, QString(resourcePath).insert(dot < 0 ? resourcePath.size() : dot, "@2x"));
    }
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
    // The folder holds the icon at each size it was drawn at, one file per size; the sizes are
    // the build's to choose. Listed without a name filter, which Qt would compile into a
    // regular expression at every start.
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString &file : icons.entryList(QDir::Files))
        addPicture(icon, icons.filePath(file));
    return icon;
}
