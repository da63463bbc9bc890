// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the user typed in the search field, made into an FTS5 query that can mean nothing but
// what the user wrote: words in any order (all must occur), "a phrase" in quotes, a word
// ending in * as a prefix. Everything else FTS5 would take as its own syntax (AND, OR, NOT,
// NEAR(...), column names, ^, -, +, brackets) is searched as plain words; a quote left open
// closes at the end. Nothing typed ever reaches SQLite but as quoted strings.
struct SearchQuery
{
    QString match;     // the FTS5 expression; empty when there is nothing to search
    QString error;     // why not, in Russian, for the user; empty when match is set
    QStringList words; // the words and phrases as typed, for highlighting them on the page

    static SearchQuery parse(const QString &typed);
};
