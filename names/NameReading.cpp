// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/NameReading.h"

#include "names/CyrillicCodePages.h"
#include "names/ReversibleText.h"

namespace {

// Decodes one name several ways and keeps the result that looks most like Russian. of() takes the
// reversible text, in which bytes outside valid UTF-8 stay marked, fills those marks in or rereads
// the whole name through a code page, and compares the candidates by russianScore. mark() then
// needs the chosen encoding and the same bytes to explain the result in a tooltip.
bool isRussianLetter(char16_t c)
{
    // Ё and ё lie outside the unbroken run from А to я, so they are tested on their own.
    return (c >= u'\u0410' && c <= u'\u044F') || c == u'\u0401' || c == u'\u0451';
}

bool isRussianCapital(char16_t c)
{
    return (c >= u'\u0410' && c <= u'\u042F') || c == u'\u0401';
}

// How plausible `text` is as Russian: its Russian letters in their usual cases.
int russianScore(const QString &text)
{
    int score = 0;
    QChar previous;
    for (const QChar c : text) {
        if (isRussianLetter(c.unicode())) {
            // The null character before the text is no letter, so a capital that opens the text
            // scores. "Январь" gets 6, while "яНВАРЬ" gets 5: its Н follows a lower-case letter.
            const bool usualCase =
                !isRussianCapital(c.unicode()) || !previous.isLetter() || previous.isUpper();
            score += usualCase ? 1 : 0;
        }
        previous = c;
    }
    return score;
}

// The reversible text of a name with each byte that is not part of valid UTF-8 read by
// `charOf` (U+FFFD where it gives no character).
template <class CharOf> QString withRawBytesRead(QString text, CharOf charOf)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (ReversibleText::isRawByteAt(text, i)) {
            // One unit replaces one unit, so the length and the indexes still to visit hold.
            const char16_t c = charOf(ReversibleText::rawByteAt(text, i));
            text[i] = c != 0 ? QChar(c) : QChar::ReplacementCharacter;
        }
    }
    return text;
}

char16_t replacementChar(uint8_t)
{
    return QChar::ReplacementCharacter;
}

// Whether the reversible text may mix UTF-8 with a code page: it holds a character of valid
// UTF-8 beyond ASCII and two raw bytes in a row.
bool mayMix(const QString &text)
{
    bool utf8BeyondAscii = false;
    bool rawRun = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool raw = ReversibleText::isRawByteAt(text, i);
        utf8BeyondAscii |= !raw && text[i].unicode() > 0x7F;
        rawRun |= raw && i > 0 && ReversibleText::isRawByteAt(text, i - 1);
    }
    return utf8BeyondAscii && rawRun;
}

} // namespace

NameReading NameReading::of(QByteArrayView name)
{
    QString text = ReversibleText::fromBytes(name);
    if (!ReversibleText::holdsRawBytes(text))
        return {text, Encoding::Utf8};
    NameReading best{withRawBytesRead(text, replacementChar), Encoding::DamagedUtf8};
    int bestScore = russianScore(best.text);
    const auto consider = [&](QString otherText, Encoding encoding) {
        const int score = russianScore(otherText);
        // Only a strictly higher score replaces the best, so the order of the calls below decides
        // ties. The bytes CF F0 E8 score 0 as damaged UTF-8, 3 in 1251 ("При") and 2 in 866
        // ("╧Ёш"), so 1251 stays.
        if (score > bestScore) {
            best = {std::move(otherText), encoding};
            bestScore = score;
        }
    };
    if (mayMix(text)) {
        consider(withRawBytesRead(text, cp1251Char), Encoding::Utf8AndCp1251);
        consider(withRawBytesRead(text, cp866Char), Encoding::Utf8AndCp866);
    }
    consider(fromCp1251Lossy(name), Encoding::Cp1251);
    consider(fromCp866Lossy(name), Encoding::Cp866);
    return best;
}

QString NameReading::mark(QByteArrayView name) const
{
    QString how;
    switch (encoding) {
    case Encoding::Utf8:
        return {};
    case Encoding::DamagedUtf8:
        how = QStringLiteral("повреждённые байты показаны знаком \uFFFD");
        break;
    case Encoding::Cp1251:
        how = QStringLiteral("показано в кодировке Windows-1251");
        break;
    case Encoding::Cp866:
        how = QStringLiteral("показано в кодировке DOS (866)");
        break;
    case Encoding::Utf8AndCp1251:
        how = QStringLiteral("байты вне UTF-8 показаны в кодировке Windows-1251");
        break;
    case Encoding::Utf8AndCp866:
        how = QStringLiteral("байты вне UTF-8 показаны в кодировке DOS (866)");
        break;
    }
    QString bytes;
    for (const char byte : name) {
        const auto b = uint8_t(byte);
        if (b >= 0x20 && b < 0x7F)
            bytes += QLatin1Char(byte);
        else
            bytes +=
                QStringLiteral("\\x") + QString::number(b, 16).rightJustified(2, u'0').toUpper();
    }
    // Both arguments go in at once, so a %1 or %2 inside the name's own bytes is not taken for a
    // placeholder.
    return QStringLiteral(
               "Имя не в UTF-8, %1. Байты имени: %2. Переименование запишет имя в UTF-8.")
        .arg(how, bytes);
}
