// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegistryFile.h"

#include "settings/RegistryKeys.h"
#include "system/ListarError.h"

namespace RegistryFile {

QString storePathOf(const QString &keyName)
{
    // Without a backslash `end` is -1, and left(-1) gives the whole string, so a bare "HKLM" is
    // compared as the root name.
    const qsizetype end = keyName.indexOf(u'\\');
    const QString root = keyName.left(end);
    if (root.compare(RegistryKeys::RootKey, Qt::CaseInsensitive) != 0 &&
        root.compare(QStringLiteral("HKLM"), Qt::CaseInsensitive) != 0)
        throw ListarError(QStringLiteral("неизвестный корневой раздел «%1»").arg(root));
    // The backslash is kept: "HKLM\Software\X" gives "\Software\X", and "HKLM" gives "\".
    return end < 0 ? QStringLiteral("\\") : keyName.mid(end);
}

void checkKeyFitsAFile(const QString &storePath)
{
    if (storePath.contains(u'\n') || storePath.contains(u'\r'))
        throw ListarError(QStringLiteral("в имени раздела перевод строки: такой раздел нельзя "
                                         "записать в файл реестра"));
}

QString keyNameOf(const QString &storePath)
{
    // Joining the root's "\" as well would leave a trailing backslash on the key name.
    return storePath == QStringLiteral("\\") ? RegistryKeys::RootKey
                                             : RegistryKeys::RootKey + storePath;
}

} // namespace RegistryFile
