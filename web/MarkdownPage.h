// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Markdown notes shown as pages: CommonMark with the common extensions (tables, task lists,
// strikethrough, autolinks), in a plain readable style that follows the page's zoom. The
// page is of the note's own place, so its relative pictures and links work as those of a
// saved page do, under the same guards.
namespace MarkdownPage {

// A larger file shows as plain text: the whole of it is read and rendered at once, and no
// note is this long.
constexpr qint64 MaxRenderedBytes = 16 * 1024 * 1024;

// Whether the file at `path` shows as Markdown: by its extension, .md or .markdown.
bool isMarkdown(const QByteArray &path);

// The page, in UTF-8, for Markdown `text` written in `charset` (a name shownFileType
// gives), titled `title`.
QByteArray render(const QByteArray &text, const QByteArray &charset, const QString &title);

} // namespace MarkdownPage
