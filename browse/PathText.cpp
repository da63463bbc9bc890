#include "browse/PathText.h"

#include <QFileInfo>

bool namesExistingFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool namesExistingFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString folderShownFor(const QString &path)
{
    return namesExistingFile(path) ? folderPart(path) : path;
}

QString folderPart(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ParentPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    // A trailing "/" is not seen: "/a/" goes up from "/a".
    const qsizetype slash = QStringView(path).chopped(1).lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}
