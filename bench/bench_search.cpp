// SPDX-License-Identifier: GPL-3.0-or-later
// Finding pages by their text, on a generated folder of 100,000 pages of a few KB each in
// Russian and English, a quarter of them in code page 1251 (half of those saying so):
// - search_build: building the index of the whole folder against reading the same pages'
//   text alone (PageText, nothing indexed); goal at most 2.5;
// - search_size: the index's size on disk against the size of the text it was built from;
//   goal at most 0.35;
// - search_query: a one-word query with the index built, to its first 50 hits with their
//   excerpts, against `rg -l -i` for the same word over the same folder, the files in the
//   page cache for both; goal at most 0.02;
// - search_recall: the pages found against the pages that hold the word in one of its forms
//   (the generator knows them); goal 1.0, with ripgrep's own recall printed beside it.

#include "names/CyrillicCodePages.h"
#include "ratio.h"
#include "search/PageText.h"
#include "search/SearchExcerpt.h"
#include "search/SearchIndex.h"
#include "search/SearchQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int PageCount = 100000;
constexpr int PagesPerFolder = 1000;
constexpr int QueryRounds = 9;
constexpr int GrepRounds = 5;

const char *const RussianWords[] = {
    "сад",      "дерево",  "яблоко",  "урожай", "весна",   "лето",    "осень",   "зима",
    "город",    "дорога",  "книга",   "письмо", "окно",    "дом",     "река",    "берег",
    "лодка",    "рыба",    "ветер",   "солнце", "облако",  "дождь",   "снег",    "поле",
    "работа",   "время",   "человек", "жизнь",  "день",    "ночь",    "вечер",   "утро",
    "старый",   "новый",   "большой", "малый",  "зелёный", "красный", "светлый", "тёмный",
    "идёт",     "смотрит", "пишет",   "читает", "говорит", "думает",  "знает",   "любит",
    "садовник", "учитель", "дети",    "семья",  "история", "память",  "вопрос",  "ответ",
    "и",        "в",       "на",      "с",      "по",      "о",       "из",      "под",
};
const char *const EnglishWords[] = {
    "garden", "tree",  "apple",  "harvest", "spring", "summer", "autumn",  "winter",
    "city",   "road",  "book",   "letter",  "window", "house",  "river",   "shore",
    "boat",   "fish",  "wind",   "sun",     "cloud",  "rain",   "snow",    "field",
    "work",   "time",  "people", "life",    "day",    "night",  "evening", "morning",
    "old",    "new",   "large",  "small",   "green",  "red",    "bright",  "dark",
    "walks",  "looks", "writes", "reads",   "says",   "thinks", "knows",   "loves",
    "the",    "and",   "of",     "to",      "in",     "with",   "on",      "from",
};
// The word searched for, in the forms the pages hold it in.
const char *const NeedleForms[] = {"маяк", "маяка", "маяку", "маяком", "маяки", "маяков"};
const QString Needle = QStringLiteral("маяк");

template <size_t N> const char *pick(const char *const (&words)[N], std::mt19937 &random)
{
    return words[random() % N];
}

// A page of some 3 KB; `needle` is a form of the word searched for that it holds, or null.
QByteArray page(std::mt19937 &random, const char *needle)
{
    QByteArray body;
    const int paragraphs = 8 + int(random() % 8);
    const int needleAt = needle ? int(random() % paragraphs) : -1;
    for (int p = 0; p < paragraphs; ++p) {
        body += "<p>";
        const int words = 15 + int(random() % 16);
        for (int w = 0; w < words; ++w) {
            body += random() % 3 ? pick(RussianWords, random) : pick(EnglishWords, random);
            body += w % 7 == 6 ? ", " : " ";
            if (p == needleAt && w == words / 2)
                body += QByteArray("<b>") + needle + "</b> ";
        }
        body += ".</p>\n";
    }
    return body;
}

struct Folder
{
    QByteArray path;
    QSet<QByteArray> holders; // the pages that hold the word
};

Folder generate(const QString &root)
{
    std::mt19937 random(1);
    Folder folder{QFile::encodeName(root), {}};
    for (int i = 0; i < PageCount; ++i) {
        const QString sub =
            root + QStringLiteral("/part%1").arg(i / PagesPerFolder, 3, 10, QLatin1Char('0'));
        if (i % PagesPerFolder == 0)
            QDir().mkpath(sub);
        const char *needle = random() % 50 == 0 ? pick(NeedleForms, random) : nullptr;
        const bool cp1251 = i % 4 == 0;
        const bool saysCharset = !cp1251 || i % 8 == 0;
        const QByteArray head =
            "<!DOCTYPE html><html><head>" +
            (saysCharset
                 ? "<meta charset=\"" + QByteArray(cp1251 ? "windows-1251" : "utf-8") + "\">"
                 : QByteArray()) +
            "<title>Страница " + QByteArray::number(i) + "</title></head><body>\n";
        const QByteArray utf8 = head + page(random, needle) + "</body></html>\n";
        const QByteArray bytes = cp1251 ? *toCp1251(QString::fromUtf8(utf8)) : utf8;
        const QString path = sub + QStringLiteral("/page%1.htm").arg(i, 6, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        if (needle)
            folder.holders.insert(QFile::encodeName(path));
    }
    return folder;
}

std::vector<QByteArray> allFiles(const QByteArray &root)
{
    std::vector<QByteArray> files;
    QDir top(QFile::decodeName(root));
    for (const QString &sub : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString &name : QDir(top.filePath(sub)).entryList(QDir::Files, QDir::Name))
            files.push_back(QFile::encodeName(top.filePath(sub + '/' + name)));
    return files;
}

double recallOf(const QSet<QByteArray> &found, const QSet<QByteArray> &truth)
{
    int hits = 0;
    for (const QByteArray &path : truth)
        hits += found.contains(path) ? 1 : 0;
    return truth.isEmpty() ? 1.0 : double(hits) / truth.size();
}

// ripgrep's answer for the word, and its time.
QSet<QByteArray> grep(const QByteArray &root, double &seconds)
{
    QElapsedTimer clock;
    clock.start();
    QProcess rg;
    rg.start(QStringLiteral("rg"),
             {QStringLiteral("-l"), QStringLiteral("-i"), Needle, QFile::decodeName(root)});
    if (!rg.waitForFinished(600000) || rg.exitStatus() != QProcess::NormalExit)
        qFatal("rg did not run (is ripgrep installed?)");
    const QList<QByteArray> lines = rg.readAllStandardOutput().split('\n');
    seconds = clock.nsecsElapsed() / 1e9;
    QSet<QByteArray> found;
    for (const QByteArray &line : lines)
        if (!line.isEmpty())
            found.insert(line);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("cannot create a temporary folder");
    const Folder folder = generate(dir.filePath(QStringLiteral("pages")));
    const std::vector<QByteArray> files = allFiles(folder.path);
    std::printf("%zu pages, %lld hold the word\n", files.size(), qlonglong(folder.holders.size()));

    // The pages in the page cache, then their text alone.
    for (const QByteArray &path : files) {
        QFile file(QFile::decodeName(path));
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    }
    QElapsedTimer clock;
    clock.start();
    qint64 textBytes = 0;
    for (const QByteArray &path : files)
        textBytes += PageText::ofFile(path).value_or(QByteArray()).size();
    const double extraction = clock.nsecsElapsed() / 1e9;

    const QString indexFile = dir.filePath(QStringLiteral("cache/search.sqlite"));
    double building = 0;
    {
        SearchIndex index(indexFile);
        SearchIndex::Progress progress;
        clock.restart();
        if (!index.update(folder.path, progress))
            qFatal("%s", qPrintable(index.error()));
        building = clock.nsecsElapsed() / 1e9;
    }
    const qint64 indexBytes = QFileInfo(indexFile).size();
    std::printf("text %.1f MB read in %.1f s; index %.1f MB built in %.1f s\n", textBytes / 1e6,
                extraction, indexBytes / 1e6, building);

    SearchIndex index(indexFile);
    const SearchQuery query = SearchQuery::parse(Needle);
    std::vector<double> queries;
    for (int round = 0; round < QueryRounds; ++round) {
        clock.restart();
        int excerpts = 0;
        SearchExcerpt excerpt(query.words);
        for (const QByteArray &path : index.find(folder.path, query.match, 50))
            excerpts += excerpt.of(PageText::ofFile(path).value_or(QByteArray())).isEmpty() ? 0 : 1;
        queries.push_back(clock.nsecsElapsed() / 1e9);
        if (excerpts != 50)
            qFatal("%d excerpts of the first 50 hits", excerpts);
    }
    std::vector<double> greps;
    QSet<QByteArray> grepped;
    for (int round = 0; round < GrepRounds; ++round) {
        double seconds = 0;
        grepped = grep(folder.path, seconds);
        greps.push_back(seconds);
    }
    QSet<QByteArray> found;
    for (const QByteArray &path : index.find(folder.path, query.match, PageCount))
        found.insert(path);
    std::printf("query %.2f ms, rg %.1f ms; rg's recall %.3f; %lld found\n",
                bench::median(queries) * 1000, bench::median(greps) * 1000,
                recallOf(grepped, folder.holders), qlonglong(found.size()));

    bool allOk = true;
    allOk &= bench::printFigure("search_build", building / extraction, 2.5);
    allOk &= bench::printFigure("search_size", double(indexBytes) / double(textBytes), 0.35);
    allOk &=
        bench::printFigure("search_query", bench::median(queries) / bench::median(greps), 0.02);
    allOk &= bench::printFigureAtLeast("search_recall", recallOf(found, folder.holders), 1.0);
    return allOk ? 0 : 1;
}
