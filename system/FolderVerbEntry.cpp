// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FolderVerbEntry.h"

#include "system/ListarError.h"
#include "system/MimeDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString EntryId = QStringLiteral("listar-folder.desktop");
const QString FolderType = QStringLiteral("inode/directory");

// A quoted Exec argument: inside the quotes '"', '`', '$' and '\' take a backslash.
QString quotedArgument(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

// A string value of the key file: backslashes and line breaks are escaped.
QString keyFileValue(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\n', QStringLiteral("\\n"));
    escaped.replace(u'\r', QStringLiteral("\\r"));
    escaped.replace(u'\t', QStringLiteral("\\t"));
    return escaped;
}

// File managers find the programs for folders through the MIME cache of the applications
// folder: update-desktop-database, when installed, rebuilds it. It runs on its own, without
// a shell; the program does not wait for it.
void refreshDesktopDatabase(const QString &entryPath)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    QProcess update;
    update.setProgram(tool);
    update.setArguments({QFileInfo(entryPath).absolutePath()});
    update.setStandardOutputFile(QProcess::nullDevice());
    update.setStandardErrorFile(QProcess::nullDevice());
    update.startDetached();
}
} // namespace

QString FolderVerbEntry::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + u'/' + EntryId;
}

QString FolderVerbEntry::execLine(const QString &executable)
{
    // A literal "%" is written "%%" so it is no field code.
    QString argument = quotedArgument(executable);
    argument.replace(u'%', QStringLiteral("%%"));
    return argument + QStringLiteral(" %f");
}

void FolderVerbEntry::install(const QString &executable)
{
    // First: when the default cannot be named, no entry is written to become it.
    MimeDefaults::keepDefault(FolderType, EntryId);
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Листарь\n"
                       "Icon=listar\n"
                       "TryExec=%1\n"
                       "Exec=%2\n"
                       "MimeType=%3;\n"
                       "NoDisplay=true\n")
            .arg(keyFileValue(executable), keyFileValue(execLine(executable)), FolderType);
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ListarError(QStringLiteral("Не удалось записать файл \"%1\"").arg(path));
    refreshDesktopDatabase(path);
}

void FolderVerbEntry::remove()
{
    const QString path = filePath();
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return;
    if (!QFile::remove(path))
        throw ListarError(QStringLiteral("Не удалось удалить файл \"%1\"").arg(path));
    refreshDesktopDatabase(path);
}
