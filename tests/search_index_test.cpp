// SPDX-License-Identifier: GPL-3.0-or-later
// The search index over real files in a temporary folder, and `listar --find` as a process.
#include "names/CyrillicCodePages.h"
#include "search/SearchExcerpt.h"
#include "search/SearchIndex.h"
#include "search/SearchQuery.h"
#include "search/SearchWorker.h"
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs a real SearchIndex over small folders of files and checks what it finds, how many files it
// reads or forgets, and what it does with a database file it cannot use. A test writes its files
// first, then calls updated(), then asks through found(), because the answers reflect the last
// update and not the folder as it stands. The later tests reach the same search from a worker
// thread and from the command line, and one checks the excerpt shown with a hit.
class SearchIndexTest : public ::testing::Test
{
protected:
    // Bytes and not a QString, because the index takes and returns paths as the file system's own
    // bytes.
    QByteArray folder() const { return QFile::encodeName(files.filePath(QStringLiteral("pages"))); }
    // The damaged-index cases write this same file by its relative name through `cache`, so the
    // two spellings must stay equal.
    QString indexFile() const { return cache.filePath(QStringLiteral("listar/search.sqlite")); }
    // The hits of `typed` under `under` (the pages folder when empty), as paths relative to
    // the pages folder.
    QStringList found(SearchIndex &index, const QString &typed, const QByteArray &under = {})
    {
        const SearchQuery query = SearchQuery::parse(typed);
        QStringList relative;
        // Hits are full paths. The cut is by the length of the pages folder plus one slash even
        // when `under` is deeper, so a hit under pages/sub still reads sub/c.md.
        for (const QByteArray &path :
             index.find(under.isEmpty() ? folder() : under, query.match, 100))
            relative << QString::fromUtf8(path.mid(folder().size() + 1));
        return relative;
    }
    SearchIndex::Progress updated(SearchIndex &index)
    {
        SearchIndex::Progress progress;
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function
        // returning Progress cannot do.
        EXPECT_TRUE(index.update(folder(), progress)) << index.error().toStdString();
        return progress;
    }

    TempDir files;
    // A folder apart from `files`, so that the database does not lie among the files being
    // indexed.
    TempDir cache;
};

TEST_F(SearchIndexTest, FindsTheFilesThatHoldTheWordsUnderTheFolderOnly)
{
    files.createFile("pages/a.htm", "<html><body><p>Две книги о море</p></body></html>");
    // Written in Windows-1251, so the search for страницы below succeeds only if the index
    // recognises the encoding before it cuts the text into words.
    files.createFile("pages/b.txt", *toCp1251(QStringLiteral("Страница из Windows")));
    files.createFile("pages/sub/c.md", "# Pages\n\nOld pages of the club\n");
    // The length is given because the bytes contain zeros, at which a plain C string would end:
    // eight bytes of signature and three zeros make 11.
    files.createFile("pages/sub/d.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    files.createFile("outside.txt", "книга снаружи");
    SearchIndex index(indexFile());
    ASSERT_TRUE(index.error().isEmpty()) << index.error().toStdString();

    const SearchIndex::Progress first = updated(index);
    // Four files lie under pages: a.htm, b.txt, sub/c.md and sub/d.png. The image counts as read
    // too, and outside.txt is not counted.
    EXPECT_EQ(first.found, 4);
    EXPECT_EQ(first.read, 4);
    EXPECT_EQ(found(index, "книга"), QStringList{"a.htm"});
    EXPECT_EQ(found(index, "страницы"), QStringList{"b.txt"});
    EXPECT_EQ(found(index, "page"), QStringList{"sub/c.md"});
    EXPECT_EQ(found(index, "page", folder() + "/sub"), QStringList{"sub/c.md"});
    // a.htm holds the word but lies above sub, so the narrower folder must leave it out.
    EXPECT_EQ(found(index, "книга", folder() + "/sub"), QStringList());
    EXPECT_EQ(found(index, "книга море"), QStringList{"a.htm"});
    // Each word has a file, книга in a.htm and club in sub/c.md, but a hit needs both in one file.
    EXPECT_EQ(found(index, "книга club"), QStringList());

    // Nothing changed: nothing is read again.
    EXPECT_EQ(updated(index).read, 0);
}

TEST_F(SearchIndexTest, AChangedDeletedOrRenamedFileIsFoundByWhatItHoldsNow)
{
    const QString a = files.createFile("pages/a.htm", "<p>книга</p>");
    const QString b = files.createFile("pages/b.txt", "страница");
    const QString c = files.createFile("pages/sub/c.md", "pages");
    SearchIndex index(indexFile());
    updated(index);

    {
        // The block ends the life of the QFile, which flushes and closes it before the update
        // looks at the folder.
        QFile changed(a);
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
        // Two bytes shorter than before, 15 against 17, so the size differs even if both writes
        // fall on the same timestamp.
        changed.write("<p>море</p>");
    }
    ASSERT_TRUE(QFile::remove(b));
    ASSERT_TRUE(QFile::rename(c, files.filePath("pages/sub/e.md")));
    const SearchIndex::Progress second = updated(index);
    // The changed a.htm and the renamed file, which under its new name sub/e.md counts as a file
    // not read before.
    EXPECT_EQ(second.read, 2);
    // The deleted b.txt and the old name sub/c.md: a rename is one file forgotten and one read.
    EXPECT_EQ(second.forgotten, 2);
    EXPECT_EQ(found(index, "книга"), QStringList());
    EXPECT_EQ(found(index, "море"), QStringList{"a.htm"});
    EXPECT_EQ(found(index, "страница"), QStringList());
    EXPECT_EQ(found(index, "page"), QStringList{"sub/e.md"});
}

TEST_F(SearchIndexTest, ANameOfAnyBytesComesBackAsItsBytes)
{
    files.createDir("pages");
    const QByteArray path = folder() + "/\xcf\xf0\xe8\xe2\xe5\xf2.txt"; // "Привет" in 1251
    // Plain fopen takes the path as bytes. These are not UTF-8, so passing them through a QString
    // could change the name.
    FILE *raw = std::fopen(path.constData(), "w");
    ASSERT_TRUE(raw);
    std::fputs("слово", raw);
    std::fclose(raw);
    SearchIndex index(indexFile());
    updated(index);
    const SearchQuery query = SearchQuery::parse("слово");
    // Compared as bytes and not through found(), whose fromUtf8 would turn the name into
    // replacement characters.
    EXPECT_EQ(index.find(folder(), query.match, 10), std::vector<QByteArray>{path});
}

// A file that is not an index this program can use is set aside and a new index made.
TEST_F(SearchIndexTest, ADamagedOrForeignIndexIsSetAsideAndMadeAnew)
{
    files.createFile("pages/a.txt", "книга");
    // A sound SQLite database with someone else's table, so opening it without an error is not
    // enough to accept it as an index.
    const auto foreignDatabase = [](const QString &file) {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE other(x); INSERT INTO other VALUES (1)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    };
    const struct
    {
        const char *name;
        std::function<void(const QString &)> spoil;
    } cases[] = {
        {"garbage",
         [this](const QString &) {
             cache.createFile("listar/search.sqlite", QByteArray(5000, 'x'));
         }},
        {"half a database",
         [this](const QString &file) {
             {
                 // The inner block closes the index before its file is read, so the half is cut
                 // from a database nobody holds open.
                 SearchIndex made(file);
                 SearchIndex::Progress progress;
                 made.update(folder(), progress);
             }
             QFile whole(file);
             whole.open(QIODevice::ReadOnly);
             const QByteArray half = whole.read(whole.size() / 2);
             whole.close();
             cache.createFile("listar/search.sqlite", half);
         }},
        {"another program's database", foreignDatabase},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(indexFile());
        // The set-aside copy of the case before must go too, or the last check of this case would
        // pass without a new one.
        QFile::remove(indexFile() + ".damaged");
        c.spoil(indexFile());
        SearchIndex index(indexFile());
        ASSERT_TRUE(index.error().isEmpty()) << index.error().toStdString();
        updated(index);
        EXPECT_EQ(found(index, "книги"), QStringList{"a.txt"});
        EXPECT_TRUE(QFile::exists(indexFile() + ".damaged"));
    }
}

// Two programs keep one index: each sees what the other wrote.
TEST_F(SearchIndexTest, TwoProgramsShareOneIndex)
{
    files.createFile("pages/a.txt", "книга");
    SearchIndex one(indexFile());
    // Opened before the first index has written anything, so what it finds later comes from the
    // shared file and not from what was there on opening.
    SearchIndex other(indexFile());
    updated(one);
    EXPECT_EQ(found(other, "книга"), QStringList{"a.txt"});
    files.createFile("pages/b.txt", "книги");
    // Only b.txt is read, since `one` has already recorded a.txt in the shared index.
    EXPECT_EQ(updated(other).read, 1);
    EXPECT_EQ(found(one, "книга").size(), 2);
}

// The worker builds the index on its own thread; stopped, it keeps what it wrote, and the next
// search goes on from there.
TEST_F(SearchIndexTest, AWorkerSearchesOnItsOwnThreadAndStopsWhenAsked)
{
    constexpr int Files = 1200; // more than one batch
    // Every hundredth file says маяк: i = 0, 100, ... 1100, which is 12 files and well under the
    // limit of 100 hits.
    for (int i = 0; i < Files; ++i)
        files.createFile(QStringLiteral("pages/p%1.txt").arg(i, 4, 10, QLatin1Char('0')),
                         i % 100 == 0 ? "маяк" : "море");
    const SearchQuery query = SearchQuery::parse("маяка");
    SearchWorker worker(indexFile());
    QSignalSpy progressed(&worker, &SearchWorker::progressed);
    // Its arguments, as the checks below use them: 0 the paths found, 1 whether the run was
    // stopped, 2 the error text.
    QSignalSpy finished(&worker, &SearchWorker::finished);

    worker.start(folder(), query, 100);
    worker.stop();
    // wait() only sees a signal that comes after it is called, so one that has already arrived is
    // looked for first.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(30000));
    EXPECT_TRUE(finished[0][1].toBool());

    worker.start(folder(), query, 100);
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_FALSE(finished[1][1].toBool());
    EXPECT_TRUE(finished[1][2].toString().isEmpty());
    EXPECT_EQ(finished[1][0].value<std::vector<QByteArray>>().size(), size_t(Files / 100));
    ASSERT_FALSE(progressed.isEmpty());
    // Both numbers reach all 1200 files, though the stopped run may already have written some of
    // them.
    EXPECT_EQ(progressed.last()[0].toInt(), Files);
    EXPECT_EQ(progressed.last()[1].toInt(), Files);
}

TEST(SearchExcerptTest, AHitShowsTheTextAroundItsFirstWordSearched)
{
    // 20 times 17 characters is 340 on each side of the middle, far more than an excerpt of 40 can
    // hold, so it has to be cut at both ends.
    const QByteArray filler = QByteArray("слово за словом, ").repeated(20);
    const QByteArray text = "Начало. " + filler + "Здесь две книги о море. Страница. " + filler;
    const struct
    {
        // The words are looked for by form and by beginning: книга finds книги, and стра finds
        // Страница. With no word present the excerpt starts at Начало.
        QStringList words;
        const char *holds; // null: the text's beginning
    } cases[] = {
        {{"книга"}, "две книги о море"},
        {{"море", "книгой"}, "две книги о море"},
        {{"стра"}, "Страница"},
        {{"нет"}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const QString excerpt = SearchExcerpt(c.words).of(text, 40);
        // Cyrillic letters take two bytes in UTF-8; a cut between them would show up here as a
        // replacement character.
        EXPECT_FALSE(excerpt.contains(QChar::ReplacementCharacter));
        EXPECT_TRUE(excerpt.endsWith(QStringLiteral(" …"))) << excerpt.toStdString();
        if (c.holds) {
            EXPECT_TRUE(excerpt.startsWith(QStringLiteral("… ")));
            EXPECT_TRUE(excerpt.contains(QString::fromUtf8(c.holds))) << excerpt.toStdString();
            EXPECT_LT(excerpt.size(), 120);
        } else {
            EXPECT_TRUE(excerpt.startsWith(QStringLiteral("Начало."))) << excerpt.toStdString();
        }
    }
}

TEST_F(SearchIndexTest, FindFromTheCommandLinePrintsThePathsAndSaysByItsStatus)
{
    files.createFile("pages/a.htm", "<p>Книга</p>");
    files.createFile("pages/sub/b.txt", "ещё одна книжка, книгу");
    const struct
    {
        QStringList arguments;
        // 0 when something is found, 1 when nothing is, and 2 when no search could be made: a
        // missing folder, nothing but * typed, or no arguments after --find.
        int status;
        QByteArray out;       // the lines printed, sorted
        bool saysWhy = false; // something on standard error
    } cases[] = {
        {{"--find", "книгой", QString::fromUtf8(folder())},
         0,
         folder() + "/a.htm\n" + folder() + "/sub/b.txt\n"},
        {{"--find", "\"одна книжка\"", QString::fromUtf8(folder())}, 0, folder() + "/sub/b.txt\n"},
        {{"--find", "нет_такого", QString::fromUtf8(folder())}, 1, ""},
        {{"--find", "книга", QString::fromUtf8(folder()) + "/absent"}, 2, "", true},
        {{"--find", "*", QString::fromUtf8(folder())}, 2, "", true},
        {{"--find"}, 2, "", true},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Moves the program's cache into the temporary folder instead of the user's own. The cases
    // share it, so later ones may meet an index left by earlier ones.
    environment.insert("XDG_CACHE_HOME", cache.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess listar;
        listar.setProcessEnvironment(environment);
        listar.start(LISTAR_PROGRAM, c.arguments);
        ASSERT_TRUE(listar.waitForFinished(60000));
        EXPECT_EQ(listar.exitCode(), c.status);
        QList<QByteArray> lines = listar.readAllStandardOutput().split('\n');
        // Splitting "a\n" gives "a" and an empty piece. The empty ones go, and the last newline is
        // put back below only when there are lines, so no output compares equal to "".
        lines.removeAll(QByteArray());
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines.join('\n') + (lines.isEmpty() ? "" : "\n"), c.out);
        // Finding nothing is no error: status 1 must leave standard error empty.
        EXPECT_EQ(!listar.readAllStandardError().isEmpty(), c.saysWhy);
    }
}

} // namespace
