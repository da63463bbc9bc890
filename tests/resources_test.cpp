// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ImageListsmal.h"
#include "support/PaintedPixels.h"
#include "ui/PicturePixels.h"
#include "ui/Resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QResource>
#include <QStandardPaths>
#include <QStringList>
#include <QSvgRenderer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString ResourcesDir = QStringLiteral(LISTAR_SOURCE_DIR "/resources");

// The pictures drawn in the source tree, as paths relative to resources/ ("list/00.svg").
QStringList sourcePictures()
{
    QStringList pictures;
    QDirIterator it(ResourcesDir, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pictures << QDir(ResourcesDir).relativeFilePath(it.next());
    pictures.sort();
    return pictures;
}

QImage render(const QString &svg, int size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// A picture of the program's resources as it is stored, null when it is not there.
QImage storedPicture(const QString &resource)
{
    return PicturePixels::decode(QResource(resource).uncompressedData());
}

TEST(ResourcesTest, EverySourcePictureIsAValidSvgOnItsGrid)
{
    const QStringList pictures = sourcePictures();
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &picture : pictures) {
        SCOPED_TRACE(picture.toStdString());
        const QSvgRenderer renderer(ResourcesDir + '/' + picture);
        EXPECT_TRUE(renderer.isValid());
        // Small pictures are drawn on the 16-pixel grid so they stay sharp at their real size.
        if (!picture.startsWith("icons/")) {
            EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 16, 16));
        }
    }
}

// The program shows each picture as rendered at build time: at its own size and at twice it,
// drawn as the SVG draws it. A picture added to the sources is in the program unaided.
TEST(ResourcesTest, EverySmallPictureIsInTheProgramAtBothDensities)
{
    for (const QString &picture : sourcePictures()) {
        if (picture.startsWith("icons/"))
            continue;
        SCOPED_TRACE(picture.toStdString());
        const QString resource = ":/" + picture.chopped(4);
        const QImage single = storedPicture(resource + ".pixels");
        const QImage twice = storedPicture(resource + "@2x.pixels");
        ASSERT_FALSE(single.isNull());
        ASSERT_FALSE(twice.isNull());
        EXPECT_EQ(twice.size(), single.size() * 2);
        const QString svg = ResourcesDir + '/' + picture;
        for (const QImage &shown : {single, twice})
            EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      render(svg, shown.width()));
        // At the size the program shows it, the icon gives the picture itself, and on a
        // screen of twice the density the picture drawn for it.
        const QSize shownSize = single.size();
        EXPECT_EQ(programPicture(resource + ".pixels").pixmap(shownSize).toImage(),
                  single.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const QImage dense =
            readProgramPicture(resource + ".pixels", 2.0).pixmap(shownSize, 2.0).toImage();
        EXPECT_EQ(dense.devicePixelRatio(), 2.0);
        EXPECT_EQ(dense.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  twice.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

TEST(ResourcesTest, ListPicturesShowAtSixteenPixelsAndDifferFromEachOther)
{
    QList<QImage> images;
    for (int index = 0; index < ImageListsmal::Count; ++index) {
        SCOPED_TRACE(index);
        images << ImageListsmal::icon(index).pixmap(16).toImage();
        EXPECT_EQ(images.last().size(), QSize(16, 16));
        EXPECT_GT(paintedPixels(images.last()), 16 * 16 / 4);
    }
    for (int a = 0; a < images.size(); ++a)
        for (int b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b << " look the same";
}

TEST(ResourcesTest, WindowIconShowsAtSmallAndLargeSizes)
{
    const QIcon icon = programWindowIcon();
    EXPECT_GE(icon.availableSizes().size(), 2);
    for (int size : {16, 48, 128}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_GT(paintedPixels(image), size * size / 2);
    }
}

TEST(PicturePixelsTest, KeepsAPictureAsItIs)
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(2, 1, qPremultiply(qRgba(0, 200, 100, 128)));
    const QByteArray bytes = PicturePixels::encode(image);
    EXPECT_TRUE(bytes.startsWith("LSTRPIX1"));
    // Red, green, blue, alpha, whatever the byte order of the machine.
    EXPECT_EQ(bytes.mid(16, 4), QByteArray("\xff\x00\x00\xff", 4));
    EXPECT_EQ(PicturePixels::decode(bytes).convertToFormat(image.format()), image);
}

TEST(PicturePixelsTest, RefusesBytesThatAreNotAPicture)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    const QByteArray bytes = PicturePixels::encode(image);
    const auto withSize = [&](quint32 width, quint32 height) {
        QByteArray changed = bytes;
        qToLittleEndian(width, changed.data() + 8);
        qToLittleEndian(height, changed.data() + 12);
        return changed;
    };
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"nothing", {}},
        {"a header only", bytes.left(16)},
        {"cut short", bytes.chopped(1)},
        {"bytes left over", bytes + '\0'},
        {"another format", QByteArray("\x89PNG\r\n\x1a\n") + bytes.mid(8)},
        {"no width", withSize(0, 4)},
        {"a size that overflows", withSize(0x80000000u, 0x80000000u)},
        {"a side too long for one", withSize(5000, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(PicturePixels::decode(c.bytes).isNull());
    }
}

TEST(DesktopEntryTest, PassesTheFreedesktopValidator)
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validator, {ResourcesDir + "/listar.desktop"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("error", Qt::CaseInsensitive)) << output.toStdString();
}

// The entry `cmake --install` puts in place starts the program; only the folder-menu
// option's own entry may claim folders, so that switching the option off undoes it.
TEST(DesktopEntryTest, ClaimsNoFileTypes)
{
    QFile entry(ResourcesDir + "/listar.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=listar %f\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("MimeType")));
}

} // namespace
