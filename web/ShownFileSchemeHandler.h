// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "web/BookReader.h"

#include <QHash>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <functional>

class ContainerHosts;
class FileTickets;
class QFile;

// Serves the "listar" URLs of ShownFileUrl on the tabs' profile. A document URL gets the
// file's content, streamed from the file as the engine reads it. A subresource URL gets a
// redirect to a file URL carrying a pass from `tickets`, so the engine's own file loader
// reads it as another origin's content, when the file's name says it is what it is wanted as
// (ShownFileUrl::servesAs); a subresource asked for the way XMLHttpRequest asks (with an
// Origin header: a crossorigin picture, style sheet or script) is refused, except fonts,
// whose data no script can read. Only regular files are served; a missing file, a folder, a
// FIFO or a device is refused without being opened. A subresource refused for any reason
// fails as a missing one; a document the engine would not show (a missing or unreadable
// file, a folder, a kind of file it could only save) is a page of the program's own instead,
// saying why in Russian.
//
// A book or help file (EPUB, CHM) asked for as a document goes to the root of its own origin
// (see ContainerHosts), whose URLs are answered by listar-book (BookReader): the root with a
// book's whole page or a help file's start page, a path with the member there. What is wrong
// with the file is a page of the program's own, as for a file.
class ShownFileSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    ShownFileSchemeHandler(FileTickets &tickets, ContainerHosts &containers,
                           QObject *parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

signals:
    // A document was served for `url`: the file as `type`, or with a `note`, the page that
    // says in Russian why the file is not shown (the note, in the status bar's words).
    void documentServed(const QUrl &url, const QByteArray &type, const QString &note);

private:
    // The page `render` makes of the whole of `file` (open for reading) and its name.
    using Renderer = std::function<QByteArray(const QByteArray &text, const QString &title)>;
    void serveRendered(QWebEngineUrlRequestJob *job, const QByteArray &path, QFile &file,
                       const Renderer &render);
    void serveNote(QWebEngineUrlRequestJob *job, const QByteArray &path, const QString &why);
    void serveMember(QWebEngineUrlRequestJob *job);
    void replyMember(QWebEngineUrlRequestJob *job, const QByteArray &member,
                     const BookReader::Answer &answer);
    void reply(QWebEngineUrlRequestJob *job, const QByteArray &type, const QByteArray &content);

    FileTickets &tickets_;
    ContainerHosts &containers_;
    // Help files' start pages, read with the files' first pages, by the URLs they were sent
    // on to: each is served once, when the engine comes for it.
    QHash<QUrl, BookReader::Answer> startPages_;
};
