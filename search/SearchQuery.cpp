// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchQuery.h"

#include <algorithm>

namespace {

// More than anyone types to find a page; each term is one more walk through the index.
constexpr int MaxTerms = 64;
constexpr qsizetype MaxTyped = 1000;

// Whether `term` holds anything the index keeps. One without a letter or digit finds nothing,
// and typed alone it is FTS5's syntax (*, -, ^, brackets) rather than something to find.
bool hasWord(QStringView term)
{
    const QList<uint> codePoints = term.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](uint c) { return QChar::isLetterOrNumber(char32_t(c)); });
}

// `text` as an FTS5 string, which FTS5 reads as words to find whatever it holds.
QString quoted(QStringView text)
{
    QString string = text.toString();
    string.replace(u'"', QStringLiteral("\"\""));
    return u'"' + string + u'"';
}

SearchQuery failed(const QString &why)
{
    SearchQuery query;
    query.error = why;
    return query;
}

} // namespace

SearchQuery SearchQuery::parse(const QString &typed)
{
    const QString tooLong =
        QStringLiteral("Слишком длинный запрос: не больше %1 слов").arg(MaxTerms);
    if (typed.size() > MaxTyped)
        return failed(tooLong);
    SearchQuery query;
    QStringList terms;
    const auto add = [&](QStringView term, bool prefix) {
        if (!hasWord(term))
            return;
        query.words.append(term.toString());
        terms.append(prefix ? quoted(term) + QStringLiteral(" *") : quoted(term));
    };
    const QStringView text(typed);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text[i] == u'"') {
            // A phrase, up to the closing quote or, when there is none, to the end.
            qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0)
                close = text.size();
            add(text.sliced(i + 1, close - i - 1).trimmed(), false);
            i = close + 1;
        } else {
            // A word, up to a space or a quote: a"b is a word and then a phrase.
            qsizetype end = i;
            while (end < text.size() && !text[end].isSpace() && text[end] != u'"')
                ++end;
            QStringView word = text.sliced(i, end - i);
            const bool prefix = word.endsWith(u'*');
            while (word.endsWith(u'*'))
                word.chop(1);
            add(word, prefix);
            i = end;
        }
    }
    if (terms.size() > MaxTerms)
        return failed(tooLong);
    if (terms.isEmpty())
        return failed(QStringLiteral("Введите слова для поиска"));
    query.match = terms.join(u' ');
    return query;
}
