// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchWords.h"

#include <QChar>

#include <libstemmer.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace {

// A run of letters longer than this is no word but a hash, a hex dump or glued-up data: it is
// kept to its first bytes and not stemmed, so that such a run costs the index no more than a
// word does, while the same run typed in a query is cut alike and still finds it. 128 bytes
// keep whole the longest Russian words, at two bytes a letter.
constexpr int MaxWordBytes = 128;

// Which stemmer a word goes to: the kinds of its letters, and-ed together.
enum Kind : uint8_t
{
    Unstemmed = 0,
    English = 1, // a to z
    Russian = 2, // U+0400 to U+04FF
    Any = English | Russian,
};

uint8_t kindOf(char32_t lower)
{
    if (lower >= 'a' && lower <= 'z')
        return English;
    return lower >= 0x400 && lower <= 0x4FF ? Russian : Unstemmed;
}

struct Letter
{
    char16_t lower;
    uint8_t kind;
    bool inWord;
};

// ASCII, Latin and Cyrillic looked up in one table, so that the usual text never asks Qt's
// Unicode tables character by character. Latin letters are lower-cased as Unicode does, and
// ё and Ё are read as е, as Russian is mostly printed.
const std::array<Letter, 0x500> &letters()
{
    static const auto table = [] {
        std::array<Letter, 0x500> table{};
        for (char32_t c = 0; c < table.size(); ++c) {
            const bool latin = c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
            const bool cyrillic = c >= 0x400;
            const char32_t lower = QChar::toLower(c);
            table[c] = {char16_t(lower), kindOf(lower),
                        latin || cyrillic || QChar::isLetterOrNumber(c)};
        }
        table[0x401] = table[0x451] = {u'\u0435', Russian, true}; // Ё, ё: е
        return table;
    }();
    return table;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at `p` and its code point in `c`; 0 when the bytes there
// are not valid UTF-8: a stray continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF or a sequence cut short by `end`.
int decoded(const unsigned char *p, const unsigned char *end, char32_t &c)
{
    const unsigned char lead = p[0];
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (end - p < 2 || !isContinuation(p[1]))
            return 0;
        c = char32_t(lead & 0x1F) << 6 | (p[1] & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (end - p < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
            return 0;
        c = char32_t(lead & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (end - p < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3]))
            return 0;
        c = char32_t(lead & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 |
            (p[3] & 0x3F);
        return c >= 0x10000 && c <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

// Writes `c` as UTF-8 at `out`; returns how many bytes it took.
int encoded(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | c >> 6);
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | c >> 12);
        out[1] = char(0x80 | (c >> 6 & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | c >> 18);
    out[1] = char(0x80 | (c >> 12 & 0x3F));
    out[2] = char(0x80 | (c >> 6 & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

} // namespace

// The stems of the words met lately. Text repeats its words, and a word found here costs a
// hash and a compare where Snowball's stemmers take ten times that; the splitter would spend
// most of its time in them otherwise.
struct SearchWords::Stems
{
    // A power of two. About 1 MB, enough to find nine words in ten or more of manuals and
    // books here.
    static constexpr int Count = 16384;
    static constexpr int MaxBytes = 32; // longer words, rare, go to the stemmer each time

    struct Entry
    {
        uint8_t wordLength = 0; // 0: empty
        uint8_t stemLength = 0;
        char word[MaxBytes];
        char stem[MaxBytes];
    };
    std::array<Entry, Count> entries;

    // The stem of `word` by `stemmer`; `word` itself when the stemmer could not allocate. Valid
    // until the next call.
    std::string_view stem(sb_stemmer *stemmer, std::string_view word);
};

std::string_view SearchWords::Stems::stem(sb_stemmer *stemmer, std::string_view word)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char byte : word)
        hash = (hash ^ uint8_t(byte)) * 16777619u;
    Entry &entry = entries[hash & (Count - 1)];
    if (entry.wordLength == word.size() && std::equal(word.begin(), word.end(), entry.word))
        return {entry.stem, entry.stemLength};

    const sb_symbol *stem = sb_stemmer_stem(
        stemmer, reinterpret_cast<const sb_symbol *>(word.data()), int(word.size()));
    if (!stem)
        return word;
    const std::string_view found(reinterpret_cast<const char *>(stem),
                                 size_t(sb_stemmer_length(stemmer)));
    if (word.size() <= MaxBytes && found.size() <= MaxBytes) {
        entry.wordLength = uint8_t(word.size());
        entry.stemLength = uint8_t(found.size());
        std::copy(word.begin(), word.end(), entry.word);
        std::copy(found.begin(), found.end(), entry.stem);
    }
    return found;
}

SearchWords::SearchWords()
    : stems_(std::make_unique<Stems>()), russian_(sb_stemmer_new("russian", "UTF_8")),
      english_(sb_stemmer_new("english", "UTF_8"))
{
    // Both are built into libstemmer, so only a failed allocation leaves one out.
    if (!russian_ || !english_) {
        sb_stemmer_delete(russian_);
        sb_stemmer_delete(english_);
        throw std::bad_alloc();
    }
}

SearchWords::~SearchWords()
{
    sb_stemmer_delete(russian_);
    sb_stemmer_delete(english_);
}

void SearchWords::split(std::string_view text, bool prefix,
                        const std::function<bool(std::string_view word, int start, int end)> &word)
{
    const auto &table = letters();
    const auto *begin = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = begin + text.size();
    // The lower-cased word so far, with room for one more character past MaxWordBytes that
    // is written and then left out: the word stops growing there.
    char buffer[MaxWordBytes + 4];
    int length = 0;
    bool cut = false;
    uint8_t kinds = Any;
    const unsigned char *start = nullptr; // where the word began; null between words

    // Hands the word that ends at `p` on, stemmed; false when `word` wants no more.
    const auto finish = [&](const unsigned char *p) {
        std::string_view found(buffer, length);
        sb_stemmer *stemmer = kinds == English ? english_ : kinds == Russian ? russian_ : nullptr;
        if (stemmer && !prefix && !cut)
            found = stems_->stem(stemmer, found);
        const bool more = word(found, int(start - begin), int(p - begin));
        start = nullptr;
        length = 0;
        cut = false;
        kinds = Any;
        return more;
    };

    for (const unsigned char *p = begin; p < end;) {
        char32_t c = *p;
        const int size = c < 0x80 ? 1 : decoded(p, end, c);
        char32_t lower = 0;
        uint8_t kind = Unstemmed;
        bool inWord = false;
        // A byte that is not UTF-8 (size 0) parts words as a space would.
        if (size > 0 && c < table.size()) {
            const Letter letter = table[c];
            lower = letter.lower;
            kind = letter.kind;
            inWord = letter.inWord;
        } else if (size > 0 && QChar::isLetterOrNumber(c)) {
            lower = QChar::toLower(c);
            kind = kindOf(lower);
            inWord = true;
        }
        if (!inWord) {
            if (start && !finish(p))
                return;
            p += size > 0 ? size : 1;
            continue;
        }
        if (!start)
            start = p;
        kinds &= kind;
        if (!cut) {
            const int n = encoded(lower, buffer + length);
            if (length + n <= MaxWordBytes)
                length += n;
            else
                cut = true;
        }
        p += size;
    }
    if (start)
        finish(end);
}

namespace {

// The tokenizer "listar": FTS5 makes one for each table of each connection, and each has a
// SearchWords of its own, as connections may run on different threads and a stemmer serves
// one thread at a time.
int createTokenizer(void *, const char **, int argumentCount, Fts5Tokenizer **tokenizer)
{
    // It takes no options: one given would be a mistake better seen at CREATE TABLE.
    if (argumentCount > 0)
        return SQLITE_ERROR;
    try {
        *tokenizer = reinterpret_cast<Fts5Tokenizer *>(new SearchWords);
    } catch (const std::bad_alloc &) {
        return SQLITE_NOMEM;
    }
    return SQLITE_OK;
}

void deleteTokenizer(Fts5Tokenizer *tokenizer)
{
    delete reinterpret_cast<SearchWords *>(tokenizer);
}

int tokenize(Fts5Tokenizer *tokenizer, void *context, int flags, const char *text, int size,
             int (*token)(void *context, int flags, const char *word, int wordSize, int start,
                          int end))
{
    auto *words = reinterpret_cast<SearchWords *>(tokenizer);
    int result = SQLITE_OK;
    // Nothing may be thrown back into SQLite; the callback's std::function may allocate.
    try {
        words->split(std::string_view(text, size_t(size)), flags & FTS5_TOKENIZE_PREFIX,
                     [&](std::string_view word, int start, int end) {
                         result = token(context, 0, word.data(), int(word.size()), start, end);
                         return result == SQLITE_OK;
                     });
    } catch (const std::bad_alloc &) {
        return SQLITE_NOMEM;
    }
    return result;
}

} // namespace

bool registerSearchTokenizer(sqlite3 *db)
{
    fts5_api *api = nullptr;
    sqlite3_stmt *statement = nullptr;
    // Without FTS5 there is no function fts5() and the statement does not prepare.
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (!api)
        return false;
    fts5_tokenizer tokenizer{createTokenizer, deleteTokenizer, tokenize};
    return api->xCreateTokenizer(api, "listar", nullptr, &tokenizer, nullptr) == SQLITE_OK;
}
