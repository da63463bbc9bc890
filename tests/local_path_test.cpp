// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/CyrillicCodePages.h"
#include "names/FileKind.h"
#include "names/LocalPath.h"
#include "names/NameReading.h"
#include "names/ReversibleText.h"
#include "support/QtPrinters.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Names as Windows writes them (bytes from iconv) and as Linux does.
const QByteArray report1251 = "\xCE\xF2\xF7\xB8\xF2.htm"; // Отчёт.htm in 1251
// The same name in code page 866: each of its five letters has another byte than in 1251, while
// ".htm" is the same four ASCII bytes. That is why FileKindTest can cut the extension off with
// chopped(4).
const QByteArray report866 = "\x8E\xE2\xE7\xF1\xE2.htm";  // Отчёт.htm in 866
// Each of the five letters takes two bytes here, so the name part is 10 bytes long and left(9),
// used further down, cuts inside the last letter.
const QByteArray reportUtf8 = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.htm";

// The text form has to be reversible, because a file whose name isn't UTF-8 can only be found
// again by its exact bytes.
TEST(ReversibleTextTest, EveryByteSequenceComesBackAsItWas)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        // True for well-formed UTF-8. It decides two expectations: holdsRawBytes() must say the
        // opposite, and only with true must the text be the plain decoding.
        bool utf8;
    };
    const Case cases[] = {
        {"ASCII", "page 1.htm", true},
        {"Cyrillic in UTF-8", reportUtf8, true},
        {"a byte order mark, which a decoder might drop", "\xEF\xBB\xBFname", true},
        {"outside the basic plane", "\xF0\x9F\x98\x80.txt", true},
        {"1251", report1251, false},
        {"866", report866, false},
        {"UTF-8 cut inside a character", "\xD0\x9E\xD1", false},
        {"a lone continuation byte", "a\x80z", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"an encoded surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a raw byte right after a pair", "\xF0\x9F\x98\x80\xFF", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = ReversibleText::fromBytes(c.bytes);
        EXPECT_EQ(ReversibleText::toBytes(text), c.bytes);
        EXPECT_EQ(ReversibleText::holdsRawBytes(text), !c.utf8);
        // For the other cases toUtf8() is no way back to the name; toBytes() alone has to give the
        // bytes again.
        if (c.utf8) {
            EXPECT_EQ(text.toUtf8(), c.bytes);
        }
    }

    // Every pair of bytes, and random runs: the text always gives the same bytes back.
    for (int pair = 0; pair < 0x10000; ++pair) {
        // The high byte comes first: pair 0x41FF makes the bytes 41 FF. Together the pairs cover
        // each lead byte with each possible follower, and zero bytes too.
        const QByteArray bytes{char(pair >> 8), char(pair & 0xFF)};
        // An assertion that ends the test, so a broken round trip reports its first pair and not
        // thousands of them.
        ASSERT_EQ(ReversibleText::toBytes(ReversibleText::fromBytes(bytes)), bytes) << pair;
    }
    // The fixed seed gives the same runs each time, so a failure can be repeated.
    QRandomGenerator random(14);
    for (int run = 0; run < 20000; ++run) {
        // bounded(8) gives 0 to 7, so a run has 1 to 8 bytes, enough for two characters of four
        // bytes. The array starts uninitialized and the loop below fills it whole.
        QByteArray bytes(1 + random.bounded(8), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(0x80 + random.bounded(0x80)); // the bytes UTF-8 is made of
        ASSERT_EQ(ReversibleText::toBytes(ReversibleText::fromBytes(bytes)), bytes)
            << bytes.toHex().toStdString();
    }
}

// Holds the program's own two tables against Qt's decoders, one byte at a time.
TEST(CyrillicCodePagesTest, MatchTheSystemTables)
{
    QStringDecoder system1251("windows-1251");
    QStringDecoder system866("IBM866");
    // Whether Qt knows these two names depends on its build. Without them the test ends here,
    // before it would compare against an invalid decoder.
    ASSERT_TRUE(system1251.isValid() && system866.isValid());
    // The lower half is ASCII in both pages; one letter is checked for it after the loop.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        SCOPED_TRACE(byte);
        const QByteArray one(1, char(byte));
        EXPECT_EQ(QString(QChar(cp866Char(uint8_t(byte)))), system866.decode(one));
        // 1251 assigns no character to 0x98, so the decoder's answer isn't compared. The table
        // must give the null character for it, as checked below.
        if (byte != 0x98) {
            EXPECT_EQ(QString(QChar(cp1251Char(uint8_t(byte)))), system1251.decode(one));
        }
    }
    EXPECT_EQ(cp866Char('a'), u'a');
    EXPECT_EQ(cp1251Char(0x98), u'\0');
}

// A name carries no word about its encoding, so the reading is judged by the text it makes. The
// bytes E3 E0 E7, for example, are "газ" in 1251 and "урч" in 866.
TEST(NameReadingTest, PicksTheReadingThatGivesRussianText)
{
    using Encoding = NameReading::Encoding;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString text;
        Encoding encoding;
    };
    // The mixed cases need at least two stray bytes beside valid UTF-8 to be read in a code page;
    // a single one becomes U+FFFD and the name counts as damaged.
    const Case cases[] = {
        {"UTF-8", reportUtf8, "Отчёт.htm", Encoding::Utf8},
        {"1251", report1251, "Отчёт.htm", Encoding::Cp1251},
        {"866", report866, "Отчёт.htm", Encoding::Cp866},
        {"1251, small letters", "\xEF\xF0\xE8\xE2\xE5\xF2", "привет", Encoding::Cp1251},
        {"866, small letters", "\xAF\xE0\xA8\xA2\xA5\xE2", "привет", Encoding::Cp866},
        {"1251, capitals", "\xCE\xD2\xD7\xA8\xD2", "ОТЧЁТ", Encoding::Cp1251},
        {"866, capitals", "\x8E\x92\x97\xF0\x92", "ОТЧЁТ", Encoding::Cp866},
        // Its first two bytes happen to be valid UTF-8 (a letter no Russian word holds).
        {"1251 that is partly valid UTF-8", "\xD1\xB8\xEC\xE3\xE0", "Сёмга", Encoding::Cp1251},
        {"866 words", "\x94\xAE\xE2\xAE 2004", "Фото 2004", Encoding::Cp866},
        // Letters of both pages' common range read Russian either way: 1251 is taken.
        {"a tie", "\xE3\xE0\xE7", "газ", Encoding::Cp1251},
        {"UTF-8 cut inside its last letter", reportUtf8.left(9),
         QString::fromUtf8("Отчё") + QChar::ReplacementCharacter, Encoding::DamagedUtf8},
        {"no letters at all", "a\x80", QStringLiteral("a\uFFFD"), Encoding::DamagedUtf8},
        // Valid UTF-8 runs stay as they are; only the other bytes are read.
        {"UTF-8, then 1251", "\xD0\x9C\xD0\xBE\xD0\xB9_\xEE\xF2\xF7\xB8\xF2.htm", "Мой_отчёт.htm",
         Encoding::Utf8AndCp1251},
        // Read as 1251 as a whole, the UTF-8 makes as many Russian letters: "РЇРЅРІР°СЂСЊ".
        {"UTF-8 that reads as Russian in 1251 too, then 1251",
         "\xD0\xAF\xD0\xBD\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8C_\xEE\xF2\xF7\xB8\xF2.htm",
         "Январь_отчёт.htm", Encoding::Utf8AndCp1251},
        {"866, then UTF-8", "\x94\xAE\xE2\xAE_\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBE", "Фото_лето",
         Encoding::Utf8AndCp866},
        // In 1251 the byte would be "с": one byte among UTF-8 is a character cut short.
        {"a lone byte among UTF-8", reportUtf8.left(9) + ".htm",
         QString::fromUtf8("Отчё") + QChar::ReplacementCharacter + ".htm", Encoding::DamagedUtf8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NameReading reading = NameReading::of(c.bytes);
        EXPECT_EQ(reading.text, c.text);
        // The text alone isn't enough: "Отчёт.htm" comes out of three different encodings, and
        // mark() words its message by this value.
        EXPECT_EQ(reading.encoding, c.encoding);
    }
}

// An empty mark means there is nothing to tell the user. Otherwise it names the code page and
// lists the bytes, the printable ASCII ones as they are and the others as \xHH in capitals.
TEST(NameReadingTest, TheMarkNamesTheReadingAndTheBytes)
{
    EXPECT_EQ(NameReading::of(reportUtf8).mark(reportUtf8), QString());
    EXPECT_EQ(NameReading::of(report1251).mark(report1251),
              "Имя не в UTF-8, показано в кодировке Windows-1251. Байты имени: "
              "\\xCE\\xF2\\xF7\\xB8\\xF2.htm. Переименование запишет имя в UTF-8.");
    // The reading is made from report866 but mark() gets one more byte in front. So it must list
    // the bytes it is given, and a control character such as \x01 must be escaped too.
    EXPECT_EQ(NameReading::of(report866).mark("\x01" + report866),
              "Имя не в UTF-8, показано в кодировке DOS (866). Байты имени: "
              "\\x01\\x8E\\xE2\\xE7\\xF1\\xE2.htm. Переименование запишет имя в UTF-8.");
}

// One path may mix encodings, since each folder and file was named on its own.
TEST(LocalPathTest, KeepsTheBytesAndShowsEachNameReadRight)
{
    // The folder is "Документы" in 866 and the file below is in 1251. Any single code page for the
    // whole path would garble one of them.
    const LocalPath folder = LocalPath::fromBytes("/data/\x84\xAE\xAA\xE3\xAC\xA5\xAD\xE2\xEB");
    const LocalPath file = folder.joined(LocalPath::fromBytes(report1251));

    EXPECT_EQ(file.bytes(), "/data/\x84\xAE\xAA\xE3\xAC\xA5\xAD\xE2\xEB/" + report1251);
    EXPECT_FALSE(file.isUtf8());
    EXPECT_EQ(file.shown(), "/data/Документы/Отчёт.htm");
    EXPECT_EQ(file.fileName().bytes(), report1251);
    // The folder part keeps its closing slash, so putting fileName() behind it gives the whole
    // path again.
    EXPECT_EQ(file.folderPart().bytes(), folder.bytes() + '/');
    // text() may hold raw bytes in its reversible form, and a path made from it must equal the
    // first one.
    EXPECT_EQ(LocalPath(file.text()), file);
    // The mark speaks of the last name only: 1251 here, though the folder above it is in 866.
    EXPECT_EQ(file.mark(), NameReading::of(report1251).mark(report1251));
    EXPECT_EQ(folder.mark(),
              NameReading::of(folder.fileName().bytes()).mark(folder.fileName().bytes()));

    // Made from decoded text, the path must have the same bytes as one read from disk, and shown()
    // has nothing to change in it.
    const LocalPath plain("/data/Отчёт.htm");
    EXPECT_TRUE(plain.isUtf8());
    EXPECT_EQ(plain.bytes(), "/data/" + reportUtf8);
    EXPECT_EQ(plain.shown(), plain.text());
    EXPECT_EQ(plain.mark(), QString());

    // joined() puts a slash in between whatever the folder ends with, so the root gets two.
    // child() adds one only where it is missing.
    EXPECT_EQ(LocalPath("/").joined(LocalPath("a.htm")).text(), "//a.htm");
    EXPECT_EQ(LocalPath("/").child(LocalPath("a.htm")).text(), "/a.htm");
    EXPECT_EQ(LocalPath("/b").child(LocalPath("a.htm")).text(), "/b/a.htm");
    EXPECT_EQ(LocalPath("name").folderPart().text(), "");
}

// The extension counts without regard to case, and only what follows the last dot of the last
// name: "/a.b/c" has none, and "a.md.bak" is a "bak".
TEST(FileKindTest, APathIsOfTheKindOfItsLastExtension)
{
    struct Case
    {
        QByteArray path;
        FileKind kind;
        // Left empty for the kinds other than Code, and compared for those as well.
        std::string_view language = "";
    };
    const Case cases[] = {
        {"/x/y.PY", FileKind::Code, "python"},
        {"/x/main.c", FileKind::Code, "cpp"},
        {"settings.Yml", FileKind::Code, "yaml"},
        {"/notes/a.md", FileKind::Markdown},
        {"/notes/A.MarkDown", FileKind::Markdown},
        {"/books/a.epub", FileKind::Epub},
        {"/help/" + report1251.chopped(4) + ".CHM", FileKind::Chm},
        {"/\xFF\xFE/\xCE.cpp", FileKind::Code, "cpp"},
        {"/x/a.c\xFF", FileKind::Other},
        {"/x/a.\xD0\xBC\xD0\xB4", FileKind::Other}, // ".мд"
        {"/a.b/c", FileKind::Other},
        {"/x/.md", FileKind::Other}, // a hidden name
        {"/x/a.", FileKind::Other},
        {"/x/a.md.bak", FileKind::Other},
        {"a.tar.gz", FileKind::Other},
        {"a.markdowns", FileKind::Other},
        {"Makefile", FileKind::Other},
        {"", FileKind::Other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A name the list shows, decoded, is of the kind its bytes are.
        for (const KindOfName found : {kindOfName(c.path), kindOfName(QString::fromUtf8(c.path))}) {
            EXPECT_EQ(found.kind, c.kind);
            EXPECT_EQ(found.language, c.language);
        }
    }
}

} // namespace
