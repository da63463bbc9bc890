// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BookFiles.h"

#include "support/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace BookFiles {

// Builds small books for tests to open, from names and contents held in memory. An EPUB is put
// together here as a list of archive entries, with its package file generated from the same lists,
// and comes back as bytes. A CHM goes through the disk instead: the files and a project file are
// written to a temporary folder, an external compiler runs there, and its result is copied to the
// target.
QByteArray epub(const QString &title, const Files &chapters, const Files &others)
{
    QByteArray manifest;
    QByteArray spine;
    int id = 0;
    for (const auto &[name, content] : chapters) {
        // The same id ties the manifest item to its place in the spine: the first chapter is i0 in
        // both.
        const QByteArray item = "i" + QByteArray::number(id++);
        manifest += "<item id=\"" + item + "\" href=\"" + name.toPercentEncoding("/") +
                    "\" media-type=\"application/xhtml+xml\"/>";
        spine += "<itemref idref=\"" + item + "\"/>";
    }
    // The counter runs on from the chapters to keep ids unique. With no itemref, these files stay
    // out of the reading order.
    for (const auto &[name, content] : others)
        manifest += "<item id=\"i" + QByteArray::number(id++) + "\" href=\"" +
                    name.toPercentEncoding("/") + "\" media-type=\"application/octet-stream\"/>";
    // The EPUB container format wants the mimetype entry first in the archive, so keep it at the
    // head of the list.
    std::vector<ZipWriter::Entry> entries = {
        {"mimetype", "application/epub+zip", true},
        {"META-INF/container.xml",
         "<?xml version=\"1.0\"?><container version=\"1.0\" "
         "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
         "full-path=\"content.opf\" media-type=\"application/oebps-package+xml\"/>"
         "</rootfiles></container>"},
        {"content.opf",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><package xmlns=\"http://www.idpf.org/2007/opf\""
         " version=\"3.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
             title.toHtmlEscaped().toUtf8() + "</dc:title></metadata><manifest>" + manifest +
             "</manifest><spine>" + spine + "</spine></package>"},
    };
    for (const Files *files : {&chapters, &others}) {
        for (const auto &[name, content] : *files)
            entries.push_back({name, content});
    }
    return ZipWriter::archive(entries);
}

bool chm(const QString &target, const Files &files, const QByteArray &start, int language)
{
    // The folder is deleted with all its contents on every return, so the result has to be copied
    // out before the end.
    QTemporaryDir project;
    QByteArray listed;
    for (const auto &[name, content] : files) {
        const QString path = project.filePath(QString::fromUtf8(name));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        listed += name + '\n';
    }
    QFile hhp(project.filePath(QStringLiteral("help.hhp")));
    if (!hhp.open(QIODevice::WriteOnly))
        return false;
    // The number is written in hexadecimal to suit the 0x prefix: 1049 becomes 0x419.
    hhp.write("[OPTIONS]\nCompiled file=help.chm\nDefault topic=" + start + "\nLanguage=0x" +
              QByteArray::number(language, 16) + "\n\n[FILES]\n" + listed);
    // Closing flushes the project file, which the compiler must find complete.
    hhp.close();
    QProcess chmcmd;
    chmcmd.setWorkingDirectory(project.path());
    chmcmd.start(QStringLiteral("chmcmd"), {QStringLiteral("help.hhp")});
    // This also fails when the program could not be started, for instance where it is not
    // installed.
    if (!chmcmd.waitForFinished(60000) || chmcmd.exitCode() != 0)
        return false;
    // QFile::copy does not overwrite, so an earlier target must go first.
    QFile::remove(target);
    return QFile::copy(project.filePath(QStringLiteral("help.chm")), target);
}

} // namespace BookFiles
