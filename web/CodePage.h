// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

struct CodeLanguage;

// Source code and configuration files shown as pages: numbered lines, with comments, strings,
// numbers and keywords in colours of their own. The page carries no script: it is highlighted
// here, as it is served, in about the time the engine takes to show the same plain text.
namespace CodePage {

// A larger file shows as the plain text it is, at once.
constexpr qint64 MaxHighlightedBytes = 1024 * 1024;

// The page, in UTF-8, for `text` written in `language`, in `charset` (a name shownFileType
// gives), titled `title`.
QByteArray render(const QByteArray &text, const QByteArray &charset, const CodeLanguage &language,
                  const QString &title);

// `code` (UTF-8) highlighted as `language`: HTML-escaped, each token in a span of its class,
// each line in a span of its own when `numbered`.
QByteArray highlighted(const QByteArray &code, const CodeLanguage &language, bool numbered);

// The classes of the spans, with their colours, for a page's style sheet.
extern const char StyleSheet[];

} // namespace CodePage
