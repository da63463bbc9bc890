// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEngineUrlRequestInterceptor>

class FileTickets;

// Routes every request of the tabs' profile before it is made:
// - A page or frame showing a local file (a "listar" or file URL) goes to that file's own
//   document URL, so every shown file is an origin of its own, whatever URL a page made up.
// - A picture, style sheet, script, font, media file or icon of a local file goes to the
//   subresource URL, whose handler passes it on to the file loader (see FileTickets); a file
//   URL passes only with a pass the handler issued.
// - Anything else that reads a local file (XMLHttpRequest, fetch, workers, pings, reports)
//   is refused, as is any local request from a page off the network.
// - A page shown from disk reaches the network only by a link the user follows (a new top
//   page), never by its own requests, forms, WebSockets or redirects.
class ShownFileInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    ShownFileInterceptor(FileTickets &tickets, QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    void routeLocal(QWebEngineUrlRequestInfo &info);

    FileTickets &tickets_;
};
