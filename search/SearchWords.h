// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string_view>

struct sqlite3;
struct sb_stemmer;

// How text is cut into the words the search index keeps and a query looks for: runs of
// letters and digits, lower-cased, with ё read as е; each Russian or English word cut to its
// stem by Snowball's stemmers, so that книга, книги, книгу and книгой are one word, as are
// page and pages. A word of Cyrillic letters is stemmed as Russian, one of Latin letters as
// English, any other (mixed, digits, other scripts) is kept as it is. One object per thread.
class SearchWords
{
public:
    SearchWords();
    ~SearchWords();
    SearchWords(const SearchWords &) = delete;
    SearchWords &operator=(const SearchWords &) = delete;

    // Calls `word` for each word of the UTF-8 `text`, in order: the word as the index keeps
    // it, and the byte range of `text` it came from. With `prefix`, words are not stemmed:
    // the beginning of a word, as a query's "книг*", is looked for as it is typed. Text that
    // is not valid UTF-8 is cut at the bad bytes. Stops when `word` returns false.
    void split(std::string_view text, bool prefix,
               const std::function<bool(std::string_view word, int start, int end)> &word);

private:
    struct Stems;

    std::unique_ptr<Stems> stems_;
    sb_stemmer *russian_;
    sb_stemmer *english_;
};

// Registers SearchWords on `db` as the FTS5 tokenizer "listar". False when SQLite has no FTS5.
bool registerSearchTokenizer(sqlite3 *db);
