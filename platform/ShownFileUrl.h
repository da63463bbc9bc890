// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalPath.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// How the web engine names a file shown in a tab, and the files a shown page refers to.
//
// A shown file is a document of its own origin, "listar://<hash>.listar.arpa/<path>", the
// host derived from the path: a page's scripts run, but the engine treats every other file
// as another origin, so they can never read it. What a page refers to (pictures, style sheets,
// scripts, fonts, media) goes by "listar://resource/<path>" (fonts by "listar://font/<path>"),
// never a document's own host: that is what lets the scheme handler tell such a load from a
// document. MHTML archives are the exception: the engine opens them only from file URLs, and
// never runs their scripts.
//
// The path travels percent-encoded byte by byte and comes back as the same bytes, whatever
// the name holds ('#', '?', '%', spaces, or bytes that are not UTF-8).
namespace ShownFileUrl {

inline constexpr char Scheme[] = "listar";

// The URL that shows the file with these exact path bytes in a tab.
QUrl forPathBytes(const QByteArray &path);
// The same for a path as the program keeps it, cleaned first (the root folder's "//name" is
// "/name"). The one way a shown file's path becomes a URL.
QUrl forPath(const LocalPath &path);

enum class Role
{
    Document, // a file shown as a page or a frame
    Resource, // a picture, style sheet, script or media file a page refers to
    Font,     // a font a page refers to (fonts always load the way XMLHttpRequest does)
    Other,    // not a URL of this scheme, or one no part of the program makes
};

// The URL by which a page's subresource of `role` (Resource or Font) is fetched.
QUrl forSubresource(const QByteArray &path, Role role);
// A plain file URL of these exact path bytes.
QUrl fileUrl(const QByteArray &path);

// What a URL of this scheme stands for.
Role roleOf(const QUrl &url);
// The path bytes of a URL of this scheme or of a file URL; nullopt for any other URL.
std::optional<QByteArray> pathOf(const QUrl &url);
// What the user reads for a URL: the path of a file as people read it (LocalPath::shown()),
// the URL itself otherwise.
QString displayText(const QUrl &url);

} // namespace ShownFileUrl
