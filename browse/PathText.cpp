// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/PathText.h"

#include <sys/stat.h>

namespace {

// The status of what `path` names, links followed; false when it names nothing.
bool statusOf(const LocalPath &path, struct stat &status)
{
    return !path.isEmpty() && ::stat(path.bytes().constData(), &status) == 0;
}

} // namespace

bool namesExistingFile(const LocalPath &path)
{
    struct stat status;
    return statusOf(path, status) && !S_ISDIR(status.st_mode);
}

bool namesExistingFolder(const LocalPath &path)
{
    struct stat status;
    return statusOf(path, status) && S_ISDIR(status.st_mode);
}

LocalPath folderShownFor(const LocalPath &path)
{
    return namesExistingFile(path) ? path.folderPart() : path;
}

LocalPath ParentPath(const LocalPath &path)
{
    const QString &text = path.text();
    if (text.isEmpty())
        return {};
    // A trailing "/" is not seen: "/a/" goes up from "/a".
    const qsizetype slash = QStringView(text).chopped(1).lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    if (slash == 0)
        return LocalPath(QStringLiteral("/"));
    return LocalPath(text.left(slash));
}
