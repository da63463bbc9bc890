// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchExcerpt.h"

#include <algorithm>

namespace {

// In UTF-8 such bytes have the form 10xxxxxx: "п" is D0 BF, where BF continues the character and
// D0 starts it.
bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `at` moved by `step` (1 or -1) to the nearest space within `room` bytes, so that the
// excerpt ends at a word's end; else to the nearest start of a character.
qsizetype toWordEnd(const QByteArray &text, qsizetype at, int step, qsizetype room)
{
    // In "one two three" from 5 with step 1 and room 3, it tries 5, 6 and 7 and returns 7, the
    // space. Reaching either end of the text counts as a word's end.
    for (qsizetype moved = 0; moved < room; ++moved) {
        const qsizetype next = at + moved * step;
        if (next <= 0 || next >= text.size())
            return std::clamp<qsizetype>(next, 0, text.size());
        if (text[next] == ' ' || text[next] == '\n')
            return next;
    }
    // `at` is still where it began. It moves the way `step` points, so a character on the cut is
    // left out whole at either side.
    while (at > 0 && at < text.size() && isContinuationByte(text[at]))
        at += step;
    return at;
}

} // namespace

SearchExcerpt::SearchExcerpt(const QStringList &words)
{
    for (const QString &word : words) {
        const QByteArray utf8 = word.toUtf8();
        const std::string_view typed(utf8.constData(), size_t(utf8.size()));
        // The words go through the same splitter as the text in of(), once in each mode, so that
        // both sides are compared in the same form.
        splitter_.split(typed, false, [&](std::string_view stem, int, int) {
            stems_.emplace(stem);
            return true;
        });
        splitter_.split(typed, true, [&](std::string_view beginning, int, int) {
            beginnings_.emplace(beginning);
            return true;
        });
    }
}

QString SearchExcerpt::of(const QByteArray &text, int around)
{
    // The earliest word that is a searched one, in either of its forms.
    const std::string_view all(text.constData(), size_t(text.size()));
    qsizetype start = -1;
    qsizetype end = -1;
    const auto earliest = [&](bool prefix, const auto &matches) {
        splitter_.split(all, prefix, [&](std::string_view word, int from, int to) {
            // Words come in text order, so the second pass can stop at the first pass's match:
            // with a stem found at 40, a beginning counts only before 40.
            if (start >= 0 && from >= start)
                return false;
            if (!matches(word))
                return true;
            start = from;
            end = to;
            return false;
        });
    };
    earliest(false, [&](std::string_view word) { return stems_.contains(word); });
    earliest(true, [&](std::string_view word) {
        return std::any_of(
            beginnings_.begin(), beginnings_.end(),
            [&](const std::string &beginning) { return word.starts_with(beginning); });
    });
    // With `around` 60 and a match at 100, the search for a space runs from 40 to 69 at most, so
    // it never reaches the match.
    const qsizetype from =
        start < 0 ? 0 : toWordEnd(text, std::max<qsizetype>(0, start - around), 1, around / 2);
    // A match ending at 110 gives 170, moved back to 141 at the least. Without a match the excerpt
    // is the text's start, up to twice `around` bytes.
    const qsizetype to =
        toWordEnd(text, std::min(text.size(), (start < 0 ? around : end) + around), -1, around / 2);
    // Line breaks and runs of spaces become single spaces, and the space the cut fell on goes too.
    QString excerpt = QString::fromUtf8(text.mid(from, to - from)).simplified();
    if (from > 0)
        excerpt.prepend(QStringLiteral("… "));
    if (to < text.size())
        excerpt.append(QStringLiteral(" …"));
    return excerpt;
}
