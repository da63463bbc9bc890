// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// The pictures live in the core library as compiled resources; a static library's resource
// object is only linked in when something names its initialiser.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

const QString ResourcesDir = QStringLiteral(LISTAR_SOURCE_DIR "/resources");
constexpr int ListPictureCount = 17;

// Paths of the <file> entries of resources.qrc, relative to resources/.
QStringList qrcEntries()
{
    QFile qrc(ResourcesDir + "/resources.qrc");
    if (!qrc.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("file"))
            entries << xml.readElementText();
    }
    return entries;
}

QString listPicture(int index)
{
    return QStringLiteral(":/list/%1.svg").arg(index, 2, 10, QLatin1Char('0'));
}

QImage render(const QString &resource, int size)
{
    QSvgRenderer renderer(resource);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++painted;
    return painted;
}

class ResourcesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initResources(); }
};

TEST_F(ResourcesTest, EverySvgInTheSourceTreeIsListed)
{
    const QStringList entries = qrcEntries();
    ASSERT_FALSE(entries.isEmpty());
    QDirIterator it(ResourcesDir, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(ResourcesDir).relativeFilePath(it.next());
        EXPECT_TRUE(entries.contains(relative)) << relative.toStdString();
    }
}

TEST_F(ResourcesTest, EveryListedPictureLoads)
{
    const QStringList entries = qrcEntries();
    ASSERT_FALSE(entries.isEmpty());
    for (const QString &entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        const QSvgRenderer renderer(":/" + entry);
        EXPECT_TRUE(renderer.isValid());
        // Small pictures are drawn on the 16-pixel grid so they stay sharp at their real size.
        if (!entry.startsWith("icons/")) {
            EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 16, 16));
        }
    }
}

TEST_F(ResourcesTest, ListPicturesShowAtSixteenPixelsAndDifferFromEachOther)
{
    QList<QImage> images;
    for (int index = 0; index < ListPictureCount; ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(QFile::exists(listPicture(index)));
        images << render(listPicture(index), 16);
        EXPECT_GT(paintedPixels(images.last()), 16 * 16 / 4);
    }
    for (int a = 0; a < images.size(); ++a)
        for (int b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b << " look the same";
}

TEST_F(ResourcesTest, WindowIconShowsAtSmallAndLargeSizes)
{
    for (int size : {16, 48}) {
        SCOPED_TRACE(size);
        EXPECT_GT(paintedPixels(render(":/icons/listar.svg", size)), size * size / 2);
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
