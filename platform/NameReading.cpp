// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NameReading.h"

#include "platform/CyrillicCodePages.h"
#include "platform/ReversibleText.h"

namespace {

bool isRussianLetter(char16_t c)
{
    // U+0401 and U+0451 (Ё and ё) lie outside the unbroken range of the other letters.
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
            // A capital counts at the start of a word or after another capital: "Привет" scores 6,
            // but "пРИВЕТ" 5, as its "Р" follows a small letter.
            const bool usualCase =
                !isRussianCapital(c.unicode()) || !previous.isLetter() || previous.isUpper();
            score += usualCase ? 1 : 0;
        }
        previous = c;
    }
    return score;
}

template <class CharOf> QString decodedWith(QByteArrayView name, CharOf charOf)
{
    QString text(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = charOf(uint8_t(name[i]));
        // charOf gives 0 both for a byte without a character and for a real NUL; only the first
        // becomes U+FFFD.
        text[i] = c != 0 || name[i] == 0 ? QChar(c) : QChar::ReplacementCharacter;
    }
    return text;
}

// The reversible text of a name with U+FFFD for each byte that is not part of valid UTF-8.
QString damagedUtf8(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (ReversibleText::isRawByteAt(text, i))
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

NameReading NameReading::of(QByteArrayView name)
{
    QString text = ReversibleText::fromBytes(name);
    if (!ReversibleText::holdsRawBytes(text))
        return {text, Encoding::Utf8};
    NameReading best{damagedUtf8(std::move(text)), Encoding::DamagedUtf8};
    int bestScore = russianScore(best.text);
    const NameReading others[] = {{decodedWith(name, cp1251Char), Encoding::Cp1251},
                                  {decodedWith(name, cp866Char), Encoding::Cp866}};
    for (const NameReading &other : others) {
        const int score = russianScore(other.text);
        // Strictly greater, so a tie keeps the earlier reading: damaged UTF-8, then 1251, then
        // 866. A name without Russian letters in any reading thus stays damaged UTF-8. The bytes
        // CF F0 E8 E2 E5 F2 score 0 as UTF-8, 6 in 1251 ("Привет") and 4 in 866 ("╧ЁштхЄ"), so
        // 1251 wins.
        if (score > bestScore) {
            best = other;
            bestScore = score;
        }
    }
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
    }
    QString bytes;
    for (const char byte : name) {
        // Where char is signed, a byte from 0x80 up would be negative and print as a long hex
        // number without this cast.
        const auto b = uint8_t(byte);
        // Printable ASCII stays as it is; the rest is written as two hex digits, so a line feed
        // becomes \x0A and can't break the message.
        if (b >= 0x20 && b < 0x7F)
            bytes += QLatin1Char(byte);
        else
            bytes +=
                QStringLiteral("\\x") + QString::number(b, 16).rightJustified(2, u'0').toUpper();
    }
    // Both values go in with one arg call: with two calls in a row, a "%2" or the like among the
    // name's bytes could be taken for a placeholder.
    return QStringLiteral(
               "Имя не в UTF-8, %1. Байты имени: %2. Переименование запишет имя в UTF-8.")
        .arg(how, bytes);
}
