// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

// The text a file holds, for the search index: UTF-8, words separated as a reader sees them.
// A page (HTML, a saved page, MHTML) gives the text it shows, without its markup, scripts and
// styles; a PDF the text pdftotext finds in it; any other file that is not binary its text.
namespace PageText {

constexpr qint64 MaxReadBytes = 64 << 20; // a larger file is indexed by its first 64 MB

// The text of `content`, a file named `name` (path bytes; its extension says its kind), or
// nullopt for a binary file or one with no text. A PDF goes to pdftotext, which it waits for
// (at most 10 seconds).
std::optional<QByteArray> ofContent(const QByteArray &name, const QByteArray &content);

// The same for the file at `path` (bytes, read up to MaxReadBytes); nullopt also when it
// cannot be read or is not a regular file.
std::optional<QByteArray> ofFile(const QByteArray &path);

} // namespace PageText
