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

namespace {

class ShownKindsTest : public SharedBrowserTest
{
protected:
    static QString text(const QString &script) { return evaluate(page(), script).toString(); }
    // The middle of the first element `selector` finds, in the view's coordinates.
    static QPoint middleOf(const QString &selector)
    {
        const QVariantList at =
            evaluate(page(), QStringLiteral("(() => { const r = document.querySelector('%1')"
                                            ".getBoundingClientRect();"
                                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                                 .arg(selector))
                .toList();
        return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint();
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
    EXPECT_TRUE(waitUntil([] {
        return evaluate(page(), "document.images[0].complete && document.images[0].naturalWidth")
                   .toInt() == 6;
    }));
    EXPECT_EQ(text("document.querySelector('pre code.language-cpp').textContent").trimmed(),
              "int main() { return 0; }");
    EXPECT_EQ(text("document.querySelector('a[href=\"https://example.org\"]').textContent"),
              "https://example.org");

    // A link to another note opens it rendered too.
    const QPoint link = middleOf(QStringLiteral("a[href=\"other.md\"]"));
    EXPECT_TRUE(clickUntil(*browser->view(), link, [] {
        return evaluate(page(), "document.querySelector('h1')?.textContent").toString() == "Другая";
    }));
}

// Notes written on Windows in its code pages read right, as plain text does.
TEST_F(ShownKindsTest, MarkdownShowsInTheCharsetItWasWrittenIn)
{
    const QString heading = QStringLiteral("Отчёт за год");
    const QString body = QStringLiteral("Всё готово, ёлка наряжена.");
    const QString note = QStringLiteral("# ") + heading + QStringLiteral("\n\n") + body + '\n';
    const QByteArray utf16(reinterpret_cast<const char *>(note.utf16()),
                           note.size() * qsizetype(sizeof(char16_t)));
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
        EXPECT_TRUE(hasTitle(page(), QString::fromUtf8(c.name)));
    }
}

} // namespace
