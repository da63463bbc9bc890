// SPDX-License-Identifier: GPL-3.0-or-later
// How text becomes the words of the search index, and what typed text finds in a real FTS5
// table that reads its text with them.
#include "search/SearchQuery.h"
#include "search/SearchWords.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the path of text in two stages: SearchWords cuts it into words with their byte ranges,
// and SearchQuery turns what a user types into a MATCH expression. The last fixture joins them,
// giving SQLite the tokenizer and running the parsed queries against a few fixed rows. The tables
// of cases hold the rules: which characters part words, when a word is stemmed, and which typed
// text is refused.
const QString TooLong = QStringLiteral("Слишком длинный запрос: не больше 64 слов");
// Both messages are compared letter for letter with SearchQuery::error, so a change of wording
// there has to be made here too.
const QString NothingTyped = QStringLiteral("Введите слова для поиска");

std::string repeated(const std::string &text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The words of `text`, joined by spaces.
std::string wordsOf(const std::string &text, bool prefix)
{
    SearchWords words;
    std::string joined;
    // The callback gets each word with its start and end byte, unused here, and returns true to be
    // given the next one. With `prefix` set the words come unstemmed.
    words.split(text, prefix, [&](std::string_view word, int, int) {
        joined += joined.empty() ? "" : " ";
        joined += word;
        return true;
    });
    return joined;
}

TEST(SearchWordsTest, TextIsCutIntoLowerCaseWords)
{
    // As a prefix query reads them, unstemmed, so that each case shows the words themselves.
    const struct
    {
        // Only ё is folded, to е; other marked letters such as à and ł keep their marks. The long
        // cases show the limit of 128 bytes: "a" and 63 two-byte я make 127, and one more я would
        // end at 129, so it is dropped whole.
        std::string text;
        std::string words;
    } cases[] = {
        {"Привет, МИР!", "привет мир"},
        {"Hello WORLD", "hello world"},
        {"Ёлка, ёж и еж", "елка еж и еж"},
        {"ЂАЉА Џ", "ђаља џ"},
        {"ÀÉÎ Straße ĀŁŽ", "àéî straße āłž"},
        {"ΑΘΗΝΑ", "αθηνα"},
        {"2024 год, v2.0", "2024 год v2 0"},
        {"one,two.three;four(five)", "one two three four five"},
        {"don't северо-запад", "don t северо запад"},
        {"2×3÷4", "2 3 4"},
        // A byte that is not UTF-8 parts words: stray, overlong, a surrogate, cut short.
        {"ab\xff"
         "cd\x80"
         "ef",
         "ab cd ef"},
        {"a\xc0\xaf"
         "b\xed\xa0\x80"
         "c",
         "a b c"},
        {"мир\xd0", "мир"},
        // Three bytes, a letter (日本) and not (€); four bytes, a letter (𠀀) and not (😀).
        {"日本€x", "日本 x"},
        {"x𠀀y😀z", "x𠀀y z"},
        {"", ""},
        {" ,.!? ", ""},
        // A run too long for a word keeps its first 128 bytes, never half a letter.
        {std::string(200, 'a') + " b", std::string(128, 'a') + " b"},
        {"a" + repeated("я", 100), "a" + repeated("я", 63)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wordsOf(c.text, true), c.words);
    }
}

TEST(SearchWordsTest, FormsOfAWordShareOneStem)
{
    const char *groups[] = {
        "книга книги книгу книгой Книгами",
        "страница страницы страниц",
        "ёлка ёлки елка",
        "page pages Pages",
        "running runs run",
    };
    for (const char *group : groups) {
        SCOPED_TRACE(group);
        std::vector<std::string> stems;
        // Each stem is copied into a string of its own, so the comparison does not depend on what
        // the view points at after the callback returns.
        SearchWords().split(group, false, [&](std::string_view stem, int, int) {
            stems.emplace_back(stem);
            return true;
        });
        // Without at least two stems the loop below would prove nothing, and front() needs a list
        // that is not empty.
        ASSERT_GT(stems.size(), 1u);
        for (const std::string &stem : stems)
            EXPECT_EQ(stem, stems.front());
    }
}

TEST(SearchWordsTest, SomeWordsAreKeptAsTheyAre)
{
    const struct
    {
        const char *text;
        // True reads the text as the typed beginning of a word, which switches stemming off: книгу
        // stays книгу.
        bool prefix;
        const char *words;
    } cases[] = {
        // The beginning of a word typed with * is looked for as typed.
        {"книгу pages", true, "книгу pages"},
        // Mixed scripts and digits belong to no language.
        {"pages2 pagesы книги2", false, "pages2 pagesы книги2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wordsOf(c.text, c.prefix), c.words);
    }
}

TEST(SearchWordsTest, EachWordKnowsItsBytes)
{
    const struct
    {
        std::string text;
        // Start and end in bytes, the end not included. In "  Ёж, мир!" two spaces come first, Ёж
        // takes bytes 2 to 6, the comma and space two more, and мир 8 to 14. The range covers the
        // word as it stands in the text, so книгами gives 14 bytes though its stem is shorter, and
        // a run of 200 letters gives 200 though only 128 are kept.
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {"  Ёж, мир!", {{2, 6}, {8, 14}}},
        {"a\xff"
         "b",
         {{0, 1}, {2, 3}}},
        {"x😀y", {{0, 1}, {5, 6}}},
        // The whole of a stemmed word, and of a run cut short.
        {"日本 книгами", {{0, 6}, {7, 21}}},
        {std::string(200, 'a'), {{0, 200}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::pair<int, int>> ranges;
        SearchWords().split(c.text, false, [&](std::string_view, int start, int end) {
            ranges.emplace_back(start, end);
            return true;
        });
        EXPECT_EQ(ranges, c.ranges);
    }
}

TEST(SearchWordsTest, SplittingStopsWhenAsked)
{
    int calls = 0;
    SearchWords().split("one two three", false, [&](std::string_view, int, int) {
        ++calls;
        // False ends the split, so of three words only the first is handed over.
        return false;
    });
    EXPECT_EQ(calls, 1);
}

TEST(SearchQueryTest, TheWordsToHighlightAreTheTypedOnes)
{
    const struct
    {
        QString typed;
        // A quoted phrase stays one entry with its inner spaces as typed, and an unclosed quote
        // runs to the end of the text. A quote inside a word parts it, a trailing * is dropped,
        // and signs with no letter beside them give no entry.
        QStringList words;
    } cases[] = {
        {QStringLiteral("\"красная  книга\" стра* AND"),
         {QStringLiteral("красная  книга"), QStringLiteral("стра"), QStringLiteral("AND")}},
        {QStringLiteral("  \"open "), {QStringLiteral("open")}},
        {QStringLiteral("a\"b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("* - ( x** \"\" ^"), {QStringLiteral("x")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const SearchQuery query = SearchQuery::parse(c.typed);
        EXPECT_TRUE(query.error.isEmpty());
        EXPECT_EQ(query.words, c.words);
    }
}

// An FTS5 table in memory that reads its text with SearchWords.
class SearchTableTest : public testing::Test
{
protected:
    // The order matters: the tokenizer belongs to this connection and must be registered before
    // CREATE VIRTUAL TABLE names it. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        ASSERT_TRUE(registerSearchTokenizer(db_));
        // Rows 5 and 6 hold the same two words in opposite order, which tells a phrase from a
        // plain pair. Rows 1 and 7 share the beginning книг but not the stem.
        const char *rows[] = {
            "CREATE VIRTUAL TABLE t USING fts5(text, tokenize='listar')",
            "INSERT INTO t(rowid, text) VALUES (1, 'Я читаю книги по вечерам.')",
            "INSERT INTO t(rowid, text) VALUES (2, 'Ёлка стоит в лесу.')",
            "INSERT INTO t(rowid, text) VALUES (3, 'The pages are running out, and then?')",
            "INSERT INTO t(rowid, text) VALUES (4, 'Страница не найдена')",
            "INSERT INTO t(rowid, text) VALUES (5, 'Большой город спит')",
            "INSERT INTO t(rowid, text) VALUES (6, 'Город большой, но тихий')",
            "INSERT INTO t(rowid, text) VALUES (7, 'Книгохранилище закрыто')",
        };
        for (const char *sql : rows)
            ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // Runs even when SetUp failed; sqlite3_close does nothing with a null pointer.
    void TearDown() override { sqlite3_close(db_); }

    struct Matched
    {
        std::vector<int> rows;
        int result; // SQLITE_DONE when the query ran to its end
        std::string message;
    };
    Matched rowsMatching(const QString &match)
    {
        // Starts as an error, so a prepare or bind that fails is not taken for a query that ran to
        // its end.
        Matched matched{{}, SQLITE_ERROR, {}};
        sqlite3_stmt *statement = nullptr;
        // Kept in a variable because SQLITE_STATIC makes SQLite use these bytes in place: they
        // must live until the statement is finalized.
        const QByteArray expression = match.toUtf8();
        if (sqlite3_prepare_v2(db_, "SELECT rowid FROM t WHERE t MATCH ?1 ORDER BY rowid", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(statement, 1, expression.constData(), int(expression.size()),
                              SQLITE_STATIC) == SQLITE_OK) {
            // The last value stays in `result`: SQLITE_DONE after the final row, or the error that
            // ended the loop, such as an FTS5 syntax error.
            while ((matched.result = sqlite3_step(statement)) == SQLITE_ROW)
                matched.rows.push_back(sqlite3_column_int(statement, 0));
        }
        // Read before sqlite3_finalize, a further call on the connection that may replace the
        // message.
        matched.message = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return matched;
    }

    sqlite3 *db_ = nullptr;
};

TEST_F(SearchTableTest, TypedWordsFindTheirForms)
{
    const struct
    {
        QString typed;
        // Several words must all be in one row, so книги ёлка finds none although rows 1 and 2
        // hold one each. Quotes ask for the words side by side in that order: only row 5. AND is
        // an ordinary word, found in row 3.
        std::vector<int> rows;
    } cases[] = {
        {QStringLiteral("книгу"), {1}},
        {QStringLiteral("КНИГАМИ вечер"), {1}},
        {QStringLiteral("елки"), {2}},
        {QStringLiteral("ёлка лес"), {2}},
        {QStringLiteral("page RUN"), {3}},
        {QStringLiteral("большой город"), {5, 6}},
        {QStringLiteral("\"большой город\""), {5}},
        {QStringLiteral("стра*"), {4}},
        // As typed: stemmed, книго would be книг and find the книги of row 1.
        {QStringLiteral("книго*"), {7}},
        {QStringLiteral("книги ёлка"), {}},
        {QStringLiteral("AND"), {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const SearchQuery query = SearchQuery::parse(c.typed);
        ASSERT_TRUE(query.error.isEmpty()) << query.error.toStdString();
        const Matched matched = rowsMatching(query.match);
        EXPECT_EQ(matched.result, SQLITE_DONE) << matched.message;
        EXPECT_EQ(matched.rows, c.rows);
    }
}

TEST_F(SearchTableTest, NothingTypedIsTakenAsFts5Syntax)
{
    const struct
    {
        QString typed;
        // Sixty-four words pass and sixty-five do not. Length counts as well: one word of 1000
        // letters searches, while one of 10000 gets the same message as too many words.
        const QString *error; // null: it searches
    } cases[] = {
        {QStringLiteral("\"open"), nullptr},
        {QStringLiteral("AND"), nullptr},
        {QStringLiteral("NOT OR"), nullptr},
        {QStringLiteral("NEAR(a b)"), nullptr},
        {QStringLiteral("a OR b"), nullptr},
        {QStringLiteral("-x"), nullptr},
        {QStringLiteral("+x"), nullptr},
        {QStringLiteral("text:word"), nullptr},
        {QStringLiteral("{text}: word"), nullptr},
        {QStringLiteral("^a"), nullptr},
        {QStringLiteral("a\"b"), nullptr},
        {QStringLiteral("a*b* \"c d\"*"), nullptr},
        {QStringLiteral("*"), &NothingTyped},
        {QStringLiteral("- ( ) ^ \"\" \" \""), &NothingTyped},
        {QString(), &NothingTyped},
        {QStringLiteral(" \t "), &NothingTyped},
        {QStringLiteral("a ").repeated(64), nullptr},
        {QStringLiteral("a ").repeated(65), &TooLong},
        {QString(1000, u'x'), nullptr},
        {QString(10000, u'x'), &TooLong},
    };
    for (const auto &c : cases) {
        // Cut to 40 characters so that a failure in the case of 10000 letters does not flood the
        // log.
        SCOPED_TRACE(c.typed.left(40).toStdString());
        const SearchQuery query = SearchQuery::parse(c.typed);
        EXPECT_EQ(query.error, c.error ? *c.error : QString()) << query.error.toStdString();
        // The expression is empty exactly when there is an error, so a caller may test either one.
        EXPECT_EQ(query.match.isEmpty(), c.error != nullptr);
        if (!c.error) {
            const Matched matched = rowsMatching(query.match);
            // Only that the query runs to its end is checked, not what it finds: text let through
            // as FTS5 syntax would end in an error here.
            EXPECT_EQ(matched.result, SQLITE_DONE) << matched.message;
        }
    }
}

} // namespace
