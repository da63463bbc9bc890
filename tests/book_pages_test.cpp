// SPDX-License-Identifier: GPL-3.0-or-later
// EPUB books and CHM help files shown in a tab: read by listar-book, each an origin of its own.
#include "names/CyrillicCodePages.h"
#include "support/BookFiles.h"
#include "support/BrowserTesting.h"
#include "support/SharedBrowserTest.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"
#include "web/QtWebBrowser.h"

#include <QFile>
#include <QPoint>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Shows small EPUB and CHM files, built on the spot with BookFiles and ZipWriter, in the browser
// of SharedBrowserTest and asks the loaded page by script what it holds. A test writes a file into
// the test folder, opens it with showsContainer, then compares headings, styles, pictures and
// links with what went into the file. Titles arrive through a handler that SetUp installs and pile
// up in one list, whose last entry is the current one. What may still be loading is polled with
// waitUntil or clickUntil instead of being read once.
class BookPagesTest : public SharedBrowserTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, and titles reported before the handler is set are not
        // recorded. The handler captures this, so it must not be called once the fixture is gone.
        SharedBrowserTest::SetUp();
        titles.clear();
        browser->setTitleHandler([this](const QString &title) { titles << title; });
    }

    static QString text(const QString &script) { return evaluate(page(), script).toString(); }
    static QString headings()
    {
        return text("[...document.querySelectorAll('h1')].map(h => h.textContent).join('|')");
    }
    // While there is no picture, or it is still loading, the script gives a value that toInt turns
    // into 0, so the wait goes on. For that reason width must not be 0: a page without pictures
    // would pass at once.
    static bool pictureLoaded(int width)
    {
        return waitUntil([width] {
            return evaluate(page(), "document.images[0] && document.images[0].complete &&"
                                    " document.images[0].naturalWidth")
                       .toInt() == width;
        });
    }

    QStringList titles; // what the browser said the shown book's title was, in order
};

// Ends after the head, so each user has to add the body and the closing html tag. The chapter
// title differs from the book's title, which lets a test tell which of the two the browser
// reported. The stylesheet path is relative to a chapter in Text/ and leads to Styles/book.css.
const QByteArray ChapterStart = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE html><html xmlns="http://www.w3.org/1999/xhtml"><head><title>глава</title>
<link rel="stylesheet" type="text/css" href="../Styles/book.css"/></head>)";

TEST_F(BookPagesTest, AnEpubShowsAsOnePageOfItsChaptersInReadingOrder)
{
    // The chapters are given as one, three, two, and the headings must come back in that order.
    // All three use the id "top", which would clash once they share a page. The picture is linked
    // as red%20dot.png but stored with a space, and the book title holds angle brackets that must
    // survive as text.
    const QByteArray book = BookFiles::epub(
        QStringLiteral("Книга <о> тесте"),
        {
            {"Text/one.xhtml", ChapterStart + R"(<body class="first"><h1 id="top">Первая</h1>
<p>Строка<br/>другая</p><img src="../Images/red%20dot.png" alt=""/>
<p><a id="ahead" href="two.xhtml#deep">вглубь</a></p></body></html>)"},
            {"Text/three.xhtml", ChapterStart + "<body><h1 id=\"top\">Третья</h1></body></html>"},
            // Not well formed: read as HTML, as a reader would.
            {"Text/two.xhtml", R"(<html><body><h1 id="top">Вторая &</h1>
<div style="height: 4000px"></div><p id="deep">Глубоко</p>
<a href="one.xhtml#top">назад</a></body></html>)"},
        },
        {{"Images/red dot.png", pngPicture(Qt::red, 6)},
         {"Styles/book.css", "h1 { color: rgb(0, 128, 0) }"}});
    ASSERT_TRUE(showsContainer(files->createFile(QStringLiteral("book.epub"), book)));

    EXPECT_EQ(headings(), "Первая|Третья|Вторая &");
    // With no title reported the index is -1, and value() then gives an empty string instead of
    // failing on the range, so the check fails cleanly.
    EXPECT_EQ(titles.value(titles.size() - 1), "Книга <о> тесте");
    EXPECT_EQ(text("getComputedStyle(document.querySelector('h1')).color"), "rgb(0, 128, 0)");
    EXPECT_TRUE(pictureLoaded(6));
    // One line break stays one; every id is on one element only.
    EXPECT_EQ(text("document.querySelector('.first p').innerHTML"), "Строка<br>другая");
    // Counts the ids already seen earlier in the page: top, deep, top would give 1. Had the
    // chapters been joined with their ids unchanged, the three "top" headings would give 2.
    EXPECT_EQ(text("[...document.querySelectorAll('[id]')].map(e => e.id)"
                   ".filter((id, i, all) => all.indexOf(id) != i).length + ''"),
              "0");

    // A link to a place in another chapter goes there within the page.
    const auto inView = [](const char *id) {
        // Finds the target through the link itself: the link whose href ends in the given id, then
        // the element its hash names. It counts as in view when its top edge lies within the
        // window's height.
        return evaluate(page(), QStringLiteral("(() => { const r = document.getElementById("
                                               "document.querySelector('a[href$=\"%1\"]')"
                                               ".hash.slice(1)).getBoundingClientRect();"
                                               " return r.top >= 0 && r.top < innerHeight; })()")
                                    .arg(QLatin1String(id)))
            .toBool();
    };
    // The block of 4000 pixels above the target keeps it below the window at first. Without this
    // check the click could seem to work although nothing had scrolled.
    EXPECT_FALSE(inView("deep"));
    EXPECT_TRUE(clickUntil(*browser->view(), middleOf(page(), QStringLiteral("#ahead")),
                           [&] { return inView("deep"); }));
    EXPECT_EQ(text("location.hash"), "#deep");
}

TEST_F(BookPagesTest, AChmShowsItsStartPageAndItsLinksGoBackAndForward)
{
    const QString help = files->filePath(QStringLiteral("help.chm"));
    // A page with many pictures, each read by a process of its own.
    BookFiles::Files helpFiles = {
        {"pages/two.htm", "<html><body><h1>Two</h1><a href=\"../index.htm\">Back</a></body>"
                          "</html>"},
        {"css/help.css", "h1 { color: rgb(0, 128, 0) }"},
    };
    // Gathers one img tag per picture, icon0 to icon39, which go into the start page's last
    // paragraph.
    QString icons;
    for (int i = 0; i < 40; ++i) {
        const QByteArray icon = "img/icon" + QByteArray::number(i) + ".png";
        helpFiles.emplace_back(icon, pngPicture(Qt::red, 6));
        icons += QStringLiteral("<img src=\"%1\">").arg(QString::fromLatin1(icon));
    }
    // Written in 1251 without saying so, as Russian help files are.
    helpFiles.emplace_back(
        "index.htm",
        *toCp1251(QStringLiteral("<html><head><title>Справка</title><link rel=\"stylesheet\" "
                                 "href=\"css/help.css\"></head><body><h1>Привет</h1>"
                                 "<a href=\"pages/two.htm\">Дальше</a><p>") +
                  icons + QStringLiteral("</p></body></html>")));
    ASSERT_TRUE(BookFiles::chm(help, helpFiles, "index.htm", 0x419));

    ASSERT_TRUE(showsContainer(help, "index.htm"));
    EXPECT_EQ(headings(), "Привет");
    EXPECT_EQ(titles.value(titles.size() - 1), "Справка");
    EXPECT_EQ(text("getComputedStyle(document.querySelector('h1')).color"), "rgb(0, 128, 0)");
    // The count is checked along with the pictures because every() is true for an empty list, so a
    // page without any would pass.
    EXPECT_TRUE(waitUntil([] {
        return evaluate(page(), "document.images.length == 40 && [...document.images]"
                                ".every(i => i.complete && i.naturalWidth == 6)")
            .toBool();
    }));

    // The start page has a single link, so the plain selector "a" is enough to find it.
    EXPECT_TRUE(clickUntil(*browser->view(), middleOf(page(), QStringLiteral("a")),
                           [] { return headings() == "Two"; }));
    // A page without a title of its own names nothing.
    EXPECT_TRUE(waitUntil([&] { return titles.value(titles.size() - 1).isEmpty(); }))
        << titles.join('|').toStdString();
    // Each step is waited for before the next one: going forward has a page to go to only after
    // going back has finished.
    browser->goBack();
    EXPECT_TRUE(waitUntil([] { return headings() == "Привет"; }));
    browser->goForward();
    EXPECT_TRUE(waitUntil([] { return headings() == "Two"; }));
}

// A damaged or hostile file is said on the page, and the tab goes on to the next file.
TEST_F(BookPagesTest, DamagedAndHostileFilesSayWhy)
{
    const QString damagedBook = QStringLiteral("Книга повреждена или это не книга EPUB");
    const QString damagedHelp = QStringLiteral("Файл справки повреждён или это не файл CHM");
    // 100 << 20 is 104,857,600 bytes. Zeros pack down to very little, so the archives made from
    // them stay small.
    const QByteArray zeros(100 << 20, '\0');
    // chapters(2) gives c0.xhtml with the text 0 and c1.xhtml with the text 1.
    const auto chapters = [](int count) {
        BookFiles::Files many;
        for (int i = 0; i < count; ++i)
            many.emplace_back("c" + QByteArray::number(i) + ".xhtml",
                              "<p>" + QByteArray::number(i) + "</p>");
        return many;
    };
    const QString help = files->filePath(QStringLiteral("help.chm"));
    ASSERT_TRUE(BookFiles::chm(help, {{"index.htm", "<p>" + QByteArray(20000, 'x') + "</p>"}},
                               "index.htm", 0x409));
    QFile whole(help);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Keeps the first half, so the file begins like a real CHM and breaks off early.
    const QByteArray cutHelp = whole.read(whole.size() / 2);

    // The name is also the file name, and its ending goes with the kind of message expected. The
    // blank book is a complete archive whose only chapter has no bytes, and it too counts as
    // damaged. The same zeros are told apart by the size stated for them: too large in one case,
    // damaged in the other.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString said;
    } cases[] = {
        {"text.epub", "это не книга", damagedBook},
        {"empty.epub", ZipWriter::archive({{"mimetype", "application/epub+zip", true}}),
         damagedBook},
        {"blank.epub", BookFiles::epub(QStringLiteral("пусто"), {{"blank.xhtml", ""}}),
         damagedBook},
        {"bomb.epub", BookFiles::epub(QStringLiteral("бомба"), {{"zeros.xhtml", zeros}}),
         QStringLiteral("Файл слишком велик для показа")},
        // An entry that says it is small and inflates to 100 MB.
        {"liar.epub", ZipWriter::archive({{"META-INF/container.xml", zeros, false, 1000}}),
         damagedBook},
        {"text.chm", "это не справка", damagedHelp},
        {"cut.chm", cutHelp, damagedHelp},
    };
    // Even a damaged file must open as a page, since the message is looked for in its body.
    // contains() lets the page say more around it. A failed ASSERT here ends the whole test, not
    // just the one case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(showsContainer(files->createFile(QString::fromUtf8(c.name), c.bytes)));
        EXPECT_TRUE(waitUntil([&] { return text("document.body.innerText").contains(c.said); }))
            << text("document.body.innerText").toStdString();
    }

    // 100,000 chapters: the book shows its first ten thousand and says it is cut.
    ASSERT_TRUE(showsContainer(files->createFile(
        QStringLiteral("many.epub"), BookFiles::epub(QStringLiteral("много"), chapters(100000)))));
    EXPECT_EQ(text("document.querySelectorAll('.listar-chapter').length + ''"), "10000");
    // The notice has to be the last element of the body, after the ten thousandth chapter.
    EXPECT_TRUE(text("document.body.lastElementChild.textContent").contains("не полностью"));

    ASSERT_TRUE(shows(files->createFile(QStringLiteral("after.htm"), htmlPage("после"))));
    EXPECT_TRUE(hasTitle(page(), "после"));
}

} // namespace
