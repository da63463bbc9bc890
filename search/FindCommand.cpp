// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/FindCommand.h"

#include "names/LocalPath.h"
#include "search/SearchIndex.h"
#include "search/SearchQuery.h"

#include <QDir>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace {

// As with grep, a script can tell a search that found nothing from one that failed.
constexpr int ExitHits = 0;
constexpr int ExitNone = 1;
constexpr int ExitError = 2;

int failWith(const QString &why)
{
    std::fputs(QStringLiteral("listar: %1\n").arg(why).toUtf8().constData(), stderr);
    return ExitError;
}

} // namespace

int runFindCommand(const QStringList &words, const QString &workingFolder)
{
    if (words.isEmpty() || words.size() > 2)
        return failWith(QStringLiteral("после --find нужны ЗАПРОС и, может быть, ПАПКА"));
    const SearchQuery query = SearchQuery::parse(words[0]);
    if (!query.error.isEmpty())
        return failWith(query.error);
    // With the working folder /home/u, "docs/../a" becomes /home/u/a. Cleaning also drops a
    // trailing '/', which the paths under the folder must not have.
    QString folder = words.size() > 1 ? words[1] : workingFolder;
    if (QDir::isRelativePath(folder))
        folder = workingFolder + '/' + folder;
    // Cleaning works on the text's characters and keeps those that stand for bytes that are
    // not UTF-8; the root is the empty folder of the paths under it.
    QByteArray bytes = LocalPath(QDir::cleanPath(folder)).bytes();
    struct stat status;
    // Checked while the root is still "/", since stat fails on an empty path. stat follows links,
    // so a link to a folder is accepted as FOLDER.
    if (stat(bytes.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return failWith(QStringLiteral("нет такой папки: ") + LocalPath::fromBytes(bytes).shown());
    if (bytes == "/")
        bytes.clear();

    SearchIndex index(SearchIndex::defaultFile());
    SearchIndex::Progress progress;
    // The update runs only if the index opened without an error, and the search only after the
    // update succeeded.
    if (!index.error().isEmpty() || !index.update(bytes, progress))
        return failWith(index.error());
    // The largest int as the limit, so the list is not cut short.
    const std::vector<QByteArray> hits =
        index.find(bytes, query.match, std::numeric_limits<int>::max());
    if (!index.error().isEmpty())
        return failWith(index.error());
    for (const QByteArray &path : hits) {
        // Written by length as raw bytes, so a name that is not UTF-8 comes out exactly as it is
        // on disk.
        std::fwrite(path.constData(), 1, size_t(path.size()), stdout);
        std::fputc('\n', stdout);
    }
    return hits.empty() ? ExitNone : ExitHits;
}
