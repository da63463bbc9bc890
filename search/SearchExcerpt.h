// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/SearchWords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <set>
#include <string>

// Short pieces of files' text around the first place that holds one of the words searched
// for, to show beside the hits. One object serves all the hits of a query.
class SearchExcerpt
{
public:
    // For `words`, as SearchQuery::words gives them.
    explicit SearchExcerpt(const QStringList &words);

    // The excerpt of `text` (UTF-8, as PageText gives it): about `around` bytes either side
    // of the first word that is one of the words in any of its forms, or begins like one, cut
    // at word ends, with "…" where the text goes on; the text's beginning when none is there.
    QString of(const QByteArray &text, int around = 60);

private:
    SearchWords splitter_;
    std::set<std::string, std::less<>> stems_;
    std::set<std::string, std::less<>> beginnings_;
};
