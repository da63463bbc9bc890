// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// How the web engine names a file shown in a tab, and the files a shown page refers to.
//
// A shown file is a document of its own origin, "listar://<hash>.listar.arpa/<path>", the
// host derived from the path: a page's scripts run, but the engine treats every other file
// as another origin, so they can never read it. What a page refers to goes by a host that
// names what it is wanted as, "listar://script/<path>" (also style, picture, font and media),
// never a document's own host: that is what lets the scheme handler tell such a load from a
// document. MHTML archives are the exception: the engine opens them only from file URLs, and
// never runs their scripts.
//
// A book or help file (EPUB, CHM) is an origin of its own too, "listar://<hash>.book.listar.arpa/",
// under which its members have their paths within it: what its pages refer to resolves among
// its members, and nothing above its root. Which file such a host stands for is known only to
// the program (see ContainerHosts).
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
    Script,   // what a page refers to, by what it wants it as
    Style,
    Picture,
    Font, // fonts always load the way XMLHttpRequest does
    Media,
    Member, // a file inside a book or help file
    Other,  // not a URL of this scheme, or one no part of the program makes
};

// The URL by which a page's subresource of `role` (Script to Media) is fetched.
QUrl forSubresource(const QByteArray &path, Role role);
// Whether the file at `path` may be served as `role`, by the kind its name says it is: a
// script only from ".js" or ".mjs", a style sheet only from ".css", pictures, fonts and media
// only from their own kinds; as a Document, that is as a frame of a page, only the kinds the
// tabs show (pages, XML, text, PDF, pictures). The file the user opens in a tab is shown
// whatever its name.
bool servesAs(const QByteArray &path, Role role);
// The root URL of the book or help file at these path bytes; its members are below it.
QUrl forContainer(const QByteArray &path);
// The path of a Member URL's member within its container, without the leading '/' (empty
// for the root); nullopt for any other URL.
std::optional<QByteArray> memberOf(const QUrl &url);
// A plain file URL of these exact path bytes.
QUrl fileUrl(const QByteArray &path);

// What a URL of this scheme stands for.
Role roleOf(const QUrl &url);
// Whether a URL names local content: a URL of this scheme (a file, or a member of a book or
// help file), or a file URL.
bool isLocal(const QUrl &url);
// Whether a URL is of the engine's own schemes (its PDF viewer among them) or data held by
// the page itself: no file and no network behind it.
bool isInner(const QUrl &url);
// The path bytes of a URL of this scheme or of a file URL; nullopt for any other URL, and for
// a member of a book or help file.
std::optional<QByteArray> pathOf(const QUrl &url);
// What the user reads for a URL: the path of a file as people read it (LocalPath::shown()),
// the URL itself otherwise.
QString displayText(const QUrl &url);

} // namespace ShownFileUrl
