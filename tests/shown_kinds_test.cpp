// SPDX-License-Identifier: GPL-3.0-or-later
// Kinds of files shown rendered rather than as the engine would show them by itself.
#include "names/CyrillicCodePages.h"
#include "support/BrowserTesting.h"
#include "support/SharedBrowserTest.h"
#include "support/TempDir.h"
#include "web/QtWebBrowser.h"

#include <QPoint>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Opens files of many kinds in one browser and checks the page that comes up. Each case follows
// the same path: a file is written to the test folder, shown in the browser, and then the finished
// page is questioned with scripts about its title, text and elements. Markdown cases look at the
// HTML made from the notes and at how their bytes are decoded, code cases at the token classes and
// line elements inside pre blocks. The page is shared state, so a script speaks of whichever file
// was shown last.
class ShownKindsTest : public SharedBrowserTest
{
protected:
    // When no answer comes in time, evaluate returns an empty value and this an empty string, so a
    // comparison with expected text fails.
    static QString text(const QString &script) { return evaluate(page(), script).toString(); }
    // Each token of class `cls` on the page, joined by "|".
    static QString tokens(const char *cls)
    {
        // Tokens come in document order, so expected strings follow the reading order. A class
        // with no token gives an empty string.
        return text(QStringLiteral("[...document.querySelectorAll('pre .%1')]"
                                   ".map(t => t.textContent).join('|')")
                        .arg(QLatin1String(cls)));
    }
};

constexpr char Note[] = R"(# Заметка

| Кто | Что |
|-----|-----|
| я   | ~~старое~~ новое |

- [x] сделано
- [ ] не сделано

![картинка](pics/red.png)

См. [другую заметку](other.md) и https://example.org

```cpp
int main() { return 0; }
```
)";

TEST_F(ShownKindsTest, MarkdownShowsAsAPageWithItsPicturesAndLinks)
{
    // The picture and the linked note are written first, because the note names both by paths
    // relative to its own folder. The width of 6 is what the script below waits for.
    files->createFile(QStringLiteral("notes/pics/red.png"), pngPicture(Qt::red, 6));
    files->createFile(QStringLiteral("notes/other.md"), "# Другая\n");
    ASSERT_TRUE(shows(files->createFile(QStringLiteral("notes/note.md"), Note)));

    EXPECT_TRUE(hasTitle(page(), "note.md"));
    EXPECT_EQ(text("document.querySelector('h1').textContent"), "Заметка");
    EXPECT_EQ(text("[...document.querySelectorAll('td')].map(c => c.textContent).join('|')"),
              "я|старое новое");
    EXPECT_EQ(text("document.querySelector('td del').textContent"), "старое");
    EXPECT_EQ(text("[...document.querySelectorAll('li input[type=checkbox]')]"
                   ".map(box => box.checked).join()"),
              "true,false");
    // Pictures may finish after the page itself. Until then the expression is false, which reads
    // as 0, and a broken picture has a natural width of 0, so only the real one gives 6.
    EXPECT_TRUE(waitUntil([] {
        return evaluate(page(), "document.images[0].complete && document.images[0].naturalWidth")
                   .toInt() == 6;
    }));
    EXPECT_EQ(text("document.querySelector('pre code.language-cpp').textContent").trimmed(),
              "int main() { return 0; }");
    EXPECT_EQ(text("[...document.querySelectorAll('pre code .k')].map(k => k.textContent).join()"),
              "int,return");
    EXPECT_EQ(text("document.querySelector('a[href=\"https://example.org\"]').textContent"),
              "https://example.org");

    // A link to another note opens it rendered too.
    const QPoint link = middleOf(page(), QStringLiteral("a[href=\"other.md\"]"));
    // While the old page is up its heading differs, and between pages there may be none, hence the
    // "?." in the script.
    EXPECT_TRUE(clickUntil(*browser->view(), link, [] {
        return evaluate(page(), "document.querySelector('h1')?.textContent").toString() == "Другая";
    }));
}

// Notes written on Windows in its code pages read right, as plain text does.
TEST_F(ShownKindsTest, MarkdownShowsInTheCharsetItWasWrittenIn)
{
    // The text must keep to characters that both Windows-1251 and CP866 hold, since the cases
    // below dereference the converted results.
    const QString heading = QStringLiteral("Отчёт за год");
    const QString body = QStringLiteral("Всё готово, ёлка наряжена.");
    const QString note = QStringLiteral("# ") + heading + QStringLiteral("\n\n") + body + '\n';
    // The raw UTF-16 units in the machine's byte order, two bytes each. The FF FE mark put before
    // them below announces little-endian.
    const QByteArray utf16(reinterpret_cast<const char *>(note.utf16()),
                           note.size() * qsizetype(sizeof(char16_t)));
    // The names also cover the longer extension and one in capitals, so that detection of the kind
    // is tried along with the charset.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8.md", note.toUtf8()},
        {"bom.md", "\xEF\xBB\xBF" + note.toUtf8()},
        {"utf-16.markdown", "\xFF\xFE" + utf16},
        {"windows.md", *toCp1251(note)},
        {"dos.MD", *toCp866(note)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shows(files->createFile(QString::fromUtf8(c.name), c.bytes)));
        EXPECT_EQ(text("document.querySelector('h1')?.textContent"), heading);
        EXPECT_EQ(text("document.querySelector('p')?.textContent"), body);
    }
}

// Markup that drives the parser deep or wide still gives a page, and the tab goes on.
TEST_F(ShownKindsTest, MarkdownOfHostileDepthShows)
{
    // The first two nest 2000 quotes and 1000 lists within a single line; the next two give long
    // runs of unmatched or alternating marks. The last one needs its explicit length: without it
    // the array would end at the zero byte, and the minus one drops the literal's own terminator.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"quotes.md", QByteArray(2000, '>') + " глубоко\n"},
        {"lists.md", QByteArray("- ").repeated(1000) + "глубоко\n"},
        {"brackets.md", QByteArray(200000, '[') + QByteArray(200000, ']') + "(x)\n"},
        {"emphasis.md", QByteArray("*_").repeated(100000) + "\n"},
        {"nul.md", QByteArray("до\0после\n", sizeof("до\0после\n") - 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shows(files->createFile(QString::fromUtf8(c.name), c.bytes)));
        // Only the title is compared, which leaves open how such markup is rendered.
        EXPECT_TRUE(hasTitle(page(), QString::fromUtf8(c.name)));
    }
}

TEST_F(ShownKindsTest, CodeShowsHighlightedWithNumberedLines)
{
    // `lines` counts line elements: a final line break adds none, so main.cpp with three CRLF
    // endings gives 3, and unit.pas with no ending gives 1. A token that runs over a line break is
    // expected in pieces, one for each line, as with the Python string. In Pascal the backslash
    // does not escape the quote after it.
    const struct
    {
        const char *name;
        QByteArray bytes;
        int lines;
        std::vector<std::pair<const char *, QString>> classes;
    } cases[] = {
        {"main.cpp",
         "#include <vector>\r\n// Привет, мир\r\nint main() { return \"a<b\" == 0 ? 42 : 0; }\r\n",
         3,
         {{"p", "#include <vector>"},
          {"c", "// Привет, мир"},
          {"k", "int|return"},
          {"s", "\"a<b\""},
          {"n", "0|42|0"}}},
        {"script.py",
         *toCp1251(QStringLiteral("# Комментарий\ndef f():\n    '''две\nстроки'''\n    return "
                                  "'строка'\n")),
         5,
         {{"c", "# Комментарий"}, {"k", "def|return"}, {"s", "'''две|строки'''|'строка'"}}},
        {"QUERY.SQL", "select * FROM t -- все\n", 1, {{"k", "select|FROM"}, {"c", "-- все"}}},
        {"unit.pas",
         "{ старт } begin x := 'C:\\'; end.",
         1,
         {{"c", "{ старт }"}, {"k", "begin|end"}, {"s", "'C:\\'"}}},
        {"data.xml",
         "<a href=\"x\">\n&amp;<!-- нет -->\n</a>",
         3,
         {{"t", "<a|>|</a|>"},
          {"a", "href"},
          {"s", "\"x\""},
          {"n", "&amp;"},
          {"c", "<!-- нет -->"}}},
        {"fix.diff",
         "--- a\n+++ b\n@@ -1 +1 @@\n-old\n+new\n",
         5,
         {{"p", "--- a|+++ b"}, {"k", "@@ -1 +1 @@"}, {"del", "-old"}, {"ins", "+new"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shows(files->createFile(QString::fromUtf8(c.name), c.bytes)));
        EXPECT_TRUE(hasTitle(page(), QString::fromUtf8(c.name)));
        EXPECT_EQ(evaluate(page(), "document.querySelectorAll('pre .l').length").toInt(), c.lines);
        // Only the classes a case lists are compared, so a new case may leave others out.
        for (const auto &[cls, shown] : c.classes)
            EXPECT_EQ(tokens(cls), shown) << cls;
    }
}

// What the page shows is the file's text, whatever it holds; a file too large to highlight at
// once shows as plain text.
TEST_F(ShownKindsTest, CodeOfAnyContentShowsAsItsText)
{
    // Taken as markup, this would close the block early, cutting the text compared below, and
    // would add a script element to the count.
    const QByteArray script = "</code></pre><script>document.title = 'ran'</script>\n";
    ASSERT_TRUE(shows(files->createFile(QStringLiteral("inject.js"), script)));
    EXPECT_EQ(text("document.querySelector('pre').textContent"),
              QString::fromUtf8(script).trimmed());
    EXPECT_EQ(text("document.querySelectorAll('script').length + ''"), "0");

    // The comment is never closed, so it runs to the end of the file: 3 characters and 100000 make
    // 100003. Were it split into two tokens, the "|" between them would make the size 100004.
    ASSERT_TRUE(
        shows(files->createFile(QStringLiteral("open.c"), "/* " + QByteArray(100000, 'x'))));
    EXPECT_EQ(tokens("c").size(), 100003);

    // A long file comes in blocks of lines, which lose no line between them.
    QByteArray lines;
    QStringList numbers;
    // Every line carries its own number, so a lost, repeated or misplaced one changes the text.
    // The angle brackets check escaping in each block.
    for (int i = 1; i <= 250; ++i) {
        lines += "int line" + QByteArray::number(i) + " = \"<" + QByteArray::number(i) + ">\";\n";
        numbers << QString::number(i);
    }
    ASSERT_TRUE(shows(files->createFile(QStringLiteral("long.cpp"), lines)));
    // Each block is a pre of its own without a line break at its end, so the blocks are joined
    // with one, and the file's last break is chopped off.
    EXPECT_EQ(text("[...document.querySelectorAll('pre')].map(p => p.textContent).join('\\n')"),
              QString::fromUtf8(lines).chopped(1));
    // The numbering must run on from block to block, 1 to 250, rather than start again.
    EXPECT_EQ(text("[...document.querySelectorAll('.l')].map(l => l.dataset.n).join()"),
              numbers.join(','));

    // The line takes 27 bytes in UTF-8, so 1048576 / 27 + 1 = 38837 copies make 1048599 bytes,
    // just over one mebibyte.
    const QByteArray line = "var x = 1; // строка\n";
    ASSERT_TRUE(shows(files->createFile(QStringLiteral("large.js"),
                                        line.repeated(1024 * 1024 / line.size() + 1))));
    EXPECT_EQ(text("document.contentType"), "text/plain");
}

} // namespace
