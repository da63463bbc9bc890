// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/WindowsSpelling.h"

#include "names/CyrillicCodePages.h"

#include <QByteArrayList>
#include <QStringDecoder>
#include <optional>
#include <sys/stat.h>

namespace {

// Resolves an absolute path name by name from the root: each name is looked up inside the folder
// as already found on disk, so spellings may differ between levels.
bool exists(const QByteArray &path)
{
    struct stat status;
    // lstat does not follow a link in the last name, so a dangling link still counts as present.
    return ::lstat(path.constData(), &status) == 0;
}

// `folder` joined with whichever spelling of `name` is on disk, if one is.
std::optional<QByteArray> entryOf(const QByteArray &folder, const QByteArray &name)
{
    const QByteArray asItIs = folder + '/' + name;
    if (exists(asItIs))
        return asItIs;
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(name);
    if (decoder.hasError())
        return std::nullopt;
    for (const auto encode : {toCp1251, toCp866}) {
        const std::optional<QByteArray> bytes = encode(text);
        // A pure ASCII name has the same bytes in both pages and was already tried above.
        if (bytes && *bytes != name && exists(folder + '/' + *bytes))
            return folder + '/' + *bytes;
    }
    return std::nullopt;
}

} // namespace

QByteArray spelledOnDisk(const QByteArray &path)
{
    if (!path.startsWith('/') || exists(path))
        return path;
    QByteArray found;
    for (const QByteArray &name : path.mid(1).split('/')) {
        const std::optional<QByteArray> entry = entryOf(found, name);
        // One missing name gives back the whole original path, not a half-respelled one.
        if (!entry)
            return path;
        found = *entry;
    }
    return found;
}
