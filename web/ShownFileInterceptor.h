// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEngineUrlRequestInterceptor>

class ContainerHosts;
class FileTickets;

// Routes every request of the tabs' profile before it is made:
// - A page showing a local file (a "listar" or file URL) goes to that file's own document
//   URL, so every shown file is an origin of its own, whatever URL a page made up; so does a
//   frame, when the file is of a kind the tabs show.
// - A file a page refers to by a name that is not on disk is looked for under the name's
//   spellings in the code pages of Windows (spelledOnDisk).
// - A picture, style sheet, script, font, media file or icon of a local file goes to the
//   subresource URL of what it is wanted as, when its name says it is one (a script only
//   from ".js", see ShownFileUrl::servesAs); that URL's handler passes it on to the file
//   loader (see FileTickets). A file URL passes only with a pass the handler issued.
// - Every other local request is refused: anything else that reads a file (XMLHttpRequest,
//   fetch, workers, pings, reports), a frame or subresource of a kind its name does not
//   allow, and one of a file that is not there or not a regular file alike, so that a page
//   cannot tell a refused file from a missing one.
// - Within a book or help file the user opened (see ContainerHosts), its pages and frames go
//   through, and what they refer to when its name says it is what it is wanted as; anything
//   else that reads its members is refused, as it is for files, and so is any URL of a book
//   the user never opened.
// - Nothing reaches the network: every request that is neither local nor of the engine's own
//   schemes is refused.
class ShownFileInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    ShownFileInterceptor(FileTickets &tickets, const ContainerHosts &containers,
                         QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    void routeLocal(QWebEngineUrlRequestInfo &info);
    void routeMember(QWebEngineUrlRequestInfo &info);

    FileTickets &tickets_;
    const ContainerHosts &containers_;
};
