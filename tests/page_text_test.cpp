// SPDX-License-Identifier: GPL-3.0-or-later
// The text the search index gets of real files: pages, saved pages, PDF, plain text, binaries.
#include "names/CyrillicCodePages.h"
#include "search/PageText.h"
#include "support/PdfDocument.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The text has to fit the code page: value() throws on an empty result, so a badly written case
// can't turn into an empty page.
QByteArray cp1251(const char *utf8)
{
    return toCp1251(QString::fromUtf8(utf8)).value();
}

// The page has fewer signs than 1251: the quotes « and », for instance, are not in 866 and can't
// be used here.
QByteArray cp866(const char *utf8)
{
    return toCp866(QString::fromUtf8(utf8)).value();
}

// `text` in UTF-16 LE with its byte order mark, as Windows Notepad saves it.
QByteArray utf16le(const char *utf8)
{
    // utf16() gives the units in the machine's own byte order, so this is LE on a little-endian
    // machine. The string is kept in a variable because the pointer points into it until the bytes
    // are copied.
    const QString text = QString::fromUtf8(utf8);
    return QByteArray("\xFF\xFE") +
           QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// A page saved as a MIME message: its HTML part (headers given) and a picture's part.
QByteArray mhtml(const QByteArray &pageHeaders, const QByteArray &pageBody)
{
    // A delimiter line is the boundary with two more dashes in front, and the last one has two
    // behind it as well. `pageHeaders` must end in a line break, since Content-Location follows it
    // directly; the empty line after that ends the headers.
    return "From: <Saved by Blink>\r\n"
           "Subject: =?utf-8?Q?page?=\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/related;\r\n"
           "\ttype=\"text/html\";\r\n"
           "\tboundary=\"----=_NextPart_000_0000\"\r\n"
           "\r\n"
           "This is a multi-part message in MIME format.\r\n"
           "\r\n"
           "------=_NextPart_000_0000\r\n" +
           pageHeaders +
           "Content-Location: https://example.org/\r\n"
           "\r\n" +
           pageBody +
           "\r\n"
           "------=_NextPart_000_0000\r\n"
           "Content-Type: image/png\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n"
           "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGBgAAAABQABpfZFQAAAAABJRU5"
           "E\r\n"
           "rkJggg==\r\n"
           "------=_NextPart_000_0000--\r\n";
}

// `bytes` in base64, in lines of 76 as mail writes it.
QByteArray base64Lines(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    // mid() stops at the end of the data, so 100 characters make a line of 76 and one of 24.
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + "\r\n";
    return lines;
}

struct Case
{
    // Also the name the file gets, so its extension, or the lack of one as in "saved", is part of
    // the case.
    const char *name;
    QByteArray bytes;
    QByteArray found;  // a word the text holds; empty when there must be no text
    QByteArray absent; // one it must not hold
};

// The absent word is what a likely mistake would give. For encodings it is the same bytes read in
// a wrong page: CD C9 D2 is "мир" in KOI8-R but "НЙТ" in 1251. For markup it is hidden text, or
// words wrongly joined or split: "при<b>вет" is one word, two table cells are two. The picture's
// length is given as 33 because its bytes hold zeros, which would end a C string.
std::vector<Case> cases()
{
    return {
        {"utf8.html",
         "<html><head><meta charset=\"utf-8\"><title>Заголовок</title></head>"
         "<body><p>Привет, мир</p></body></html>",
         "Привет", "ЗаголовокПривет"},
        {"cp1251-meta.html",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1251\"></head><body>" +
             cp1251("Страница в кодировке Windows") + "</body></html>",
         "кодировке", "windows-1251"},
        {"cp1251.htm",
         "<html><body><p>" + cp1251("Страница без объявления кодировки") + "</p></body></html>",
         "объявления", fromCp866Lossy(cp1251("объявления")).toUtf8()},
        {"koi8.html",
         "<html><head><meta charset=\"koi8-r\"></head><body><p>\xCD\xC9\xD2</p></body></html>",
         "мир", fromCp1251Lossy("\xCD\xC9\xD2").toUtf8()},
        {"ascii.html", "<meta charset=\"us-ascii\"><p>Na\xEFve text read to its end</p>", "its end",
         "us-ascii"},
        {"dos.txt", cp866("Текст в кодировке DOS"), "кодировке",
         fromCp1251Lossy(cp866("кодировке")).toUtf8()},
        {"notepad.txt", utf16le("Текст в Юникоде"), "Юникоде", "\xEF\xBB\xBF"},
        {"split.html", "<p>при<b>вет</b> и <i>по</i>ка</p>", "привет", "при вет"},
        {"cells.html", "<table><tr><td>один</td><td>два</td></tr></table><div>три</div>", "один",
         "одиндва"},
        {"entities.html", "<p>&laquo;Цитата&raquo; &#1087;&#1088;&#1080; &amp; co</p>",
         "«Цитата» при & co", "&amp;"},
        {"script.html", "<body><p>Видно</p><script>var скрытое = 1;</script></body>", "Видно",
         "скрытое"},
        {"style.html", "<head><style>.невидимка { color: red }</style></head><p>Видно</p>", "Видно",
         "невидимка"},
        {"title.html", "<p title=\"секрет\">Видно</p>", "Видно", "секрет"},
        {"alt.html", "<p>Видно<img alt=\"подпись\" src=\"x.png\"></p>", "Видно", "подпись"},
        {"saved", "<!DOCTYPE html><html><body>Без имени<script>скрытое</script></body></html>",
         "Без имени", "скрытое"},
        {"utf8-qp.mht",
         mhtml("Content-Type: text/html\r\n"
               "Content-Transfer-Encoding: quoted-printable\r\n",
               "<html><head><meta charset=3D\"utf-8\"></head><body><p>=D0=A1=D0=BE=D1=85=D1=80=\r\n"
               "=D0=B0=D0=BD=D1=91=D0=BD=D0=BD=D0=B0=D1=8F</p></body></html>"),
         "Сохранённая", "=D0"},
        {"cp1251-base64.mhtml",
         mhtml("Content-Type: text/html; charset=\"windows-1251\"\r\n"
               "Content-Transfer-Encoding: base64\r\n",
               base64Lines("<html><body><p>" + cp1251("Сохранённая страница") +
                           "</p></body></html>")),
         "Сохранённая страница", "Content-Location"},
        {"document.pdf", pdfShowing("pdfword in a PDF"), "pdfword", "Helvetica"},
        {"picture.png",
         QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 33),
         {},
         {}},
        {"blank.txt", " \r\n\t\n", {}, {}},
        {"scripts-only.html", "<script>var a = 1;</script>", {}, {}},
    };
}

class PageTextTest : public ::testing::Test
{
protected:
    // Each test runs on a fixture of its own and so gets its own folder.
    TempDir dir;
};

TEST_F(PageTextTest, FilesGiveTheTextAReaderSees)
{
    for (const Case &test : cases()) {
        SCOPED_TRACE(test.name);
        const QByteArray path = QFile::encodeName(dir.createFile(test.name, test.bytes));
        const std::optional<QByteArray> text = PageText::ofFile(path);
        // Both ways in must agree, whether the content comes from disk or from memory; where there
        // is no text, both must be empty.
        EXPECT_EQ(PageText::ofContent(test.name, test.bytes), text);
        // Such a case ends here: there is no text to look into, and contains() is true for an
        // empty word whatever the text is.
        if (test.found.isEmpty()) {
            // The message is only built when the check fails, which is when a text exists, so the
            // dereference is valid.
            EXPECT_FALSE(text) << text->toStdString();
            continue;
        }
        // Guards the dereferences below. A failure ends the whole test, so the cases after it
        // don't run.
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->contains(test.found)) << text->toStdString();
        EXPECT_FALSE(text->contains(test.absent)) << text->toStdString();
    }
}

// The check must come before any plain open for reading: on a FIFO without a writer that would
// wait forever, and the test would hang instead of failing.
TEST_F(PageTextTest, OnlyRegularFilesAreRead)
{
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    // Only the FIFO's name is made; nothing ever opens it for writing.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    for (const QByteArray &path :
         {fifo, QFile::encodeName(dir.createDir(QStringLiteral("folder.txt"))),
          QFile::encodeName(dir.filePath(QStringLiteral("missing.txt")))})
        EXPECT_FALSE(PageText::ofFile(path)) << path.toStdString();
}

TEST_F(PageTextTest, ALargeFileIsReadToItsLimit)
{
    // 70 MiB of blanks, which has to stay larger than MaxReadBytes by more than the 1032 bytes the
    // second word needs.
    QByteArray content(70 << 20, ' ');
    // Each word replaces as many blanks as it has letters, so the size and the offsets stay as
    // they are. Both stand 1024 bytes off the limit, one on each side, so neither is cut in two.
    content.replace(PageText::MaxReadBytes - 1024, 9, "beforecut");
    content.replace(PageText::MaxReadBytes + 1024, 8, "aftercut");
    const std::optional<QByteArray> text =
        PageText::ofFile(QFile::encodeName(dir.createFile(QStringLiteral("large.log"), content)));
    // Exceeding the limit isn't an error: the part that was read still gives a text.
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains("beforecut"));
    EXPECT_FALSE(text->contains("aftercut"));
}

TEST_F(PageTextTest, DeeplyNestedPageIsRead)
{
    // Deep enough that a reader calling itself once per level would risk running out of stack.
    constexpr int depth = 100000;
    // One word before the nest, one at its bottom and one behind it, to show that the text is
    // neither dropped inside nor cut off after the closing tags.
    const QByteArray page = "<html><body><p>снаружи</p>" + QByteArray("<div>").repeated(depth) +
                            "внутри" + QByteArray("</div>").repeated(depth) +
                            "<p>после</p></body></html>";
    const std::optional<QByteArray> text = PageText::ofContent("deep.html", page);
    ASSERT_TRUE(text);
    for (const char *word : {"снаружи", "внутри", "после"})
        EXPECT_TRUE(text->contains(word)) << word;
}

} // namespace
