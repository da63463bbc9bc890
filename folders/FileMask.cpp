// SPDX-License-Identifier: GPL-3.0-or-later
#include "folders/FileMask.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The code point starting at `pos`, and how many UTF-16 units it takes. A lone surrogate
// counts as a character of its own.
char32_t codePointAt(QStringView text, qsizetype pos, qsizetype &units)
{
    const QChar first = text[pos];
    if (first.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(first, text[pos + 1]);
    }
    units = 1;
    return first.unicode();
}

// Case folding, with the common ASCII case inline: names are mostly ASCII.
char32_t folded(char32_t c)
{
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
    return QChar::toCaseFolded(c);
}

} // namespace

// Folds and collapses the pattern once, so that matching compares code points directly: "*.HT**"
// is stored as "*.ht*".
FileMask::FileMask(QStringView pattern)
{
    // Tested on the raw text, because as a glob "*.*" would demand a dot and miss "README".
    matchesEverything_ = pattern == u"*.*";
    qsizetype units = 0;
    for (qsizetype pos = 0; pos < pattern.size(); pos += units) {
        const char32_t c = folded(codePointAt(pattern, pos, units));
        if (c == U'*' && !pattern_.empty() && pattern_.back() == U'*')
            continue;
        pattern_.push_back(c);
    }
    matchesEverything_ = matchesEverything_ || pattern_ == U"*";
    const size_t size = pattern_.size();
    // The size check keeps the index and `end() - 3` in range. "*.tif" has 5 characters with its
    // dot at index 1 and qualifies; "*.ht*" does not, since its last three contain a `*`.
    threeCharacterExtension_ = size >= 4 && pattern_[size - 4] == U'.' &&
                               std::none_of(pattern_.end() - 3, pattern_.end(), [](char32_t c) {
                                   return c == U'*' || c == U'?' || c == U'.';
                               });
}

bool FileMask::matches(QStringView name) const
{
    if (matchesEverything_ || globMatches(name))
        return true;
    if (!threeCharacterExtension_)
        return false;
    // The name with its extension cut to three characters.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // For "y.tiff" the dot is at 1 and `end` moves from 2 to 5, so "y.tif" is tried next.
    qsizetype end = dot + 1;
    for (int kept = 0; kept < 3 && end < name.size(); ++kept) {
        qsizetype units = 0;
        codePointAt(name, end, units);
        end += units;
    }
    // When `end` reaches the end of the name nothing was cut, and that name has already failed.
    return end < name.size() && globMatches(name.first(end));
}

// `star` and `resumeAt` remember the last `*` and where its run ends. With "*.gif" and "a.b.gif",
// the first dot matches but "b" fails against "g", so the `*` grows until the second dot, where
// the rest fits.
bool FileMask::globMatches(QStringView name) const
{
    // Greedy matching that backtracks to the last `*` only: enough for globs, and linear
    // in practice.
    constexpr size_t none = std::u32string::npos;
    size_t p = 0;
    size_t star = none;
    qsizetype pos = 0;
    qsizetype resumeAt = 0;
    while (pos < name.size()) {
        qsizetype units = 0;
        const char32_t c = folded(codePointAt(name, pos, units));
        // Checked before the literal comparison, or a `*` in the name itself would use up the
        // wildcard as a plain character.
        if (p < pattern_.size() && pattern_[p] == U'*') {
            star = p++;
            resumeAt = pos;
        } else if (p < pattern_.size() && (pattern_[p] == U'?' || pattern_[p] == c)) {
            ++p;
            pos += units;
        } else if (star != none) {
            // Let the last `*` swallow one more character and try again after it.
            qsizetype skipped = 0;
            // Skips a whole code point, so a retry never starts inside a surrogate pair.
            codePointAt(name, resumeAt, skipped);
            resumeAt += skipped;
            pos = resumeAt;
            p = star + 1;
        } else {
            return false;
        }
    }
    // The name is used up, and a trailing `*` may match nothing: "*.ht*" accepts "a.ht".
    while (p < pattern_.size() && pattern_[p] == U'*')
        ++p;
    return p == pattern_.size();
}

QStringList filterMasks(int comboItemIndex)
{
    switch (comboItemIndex) {
    case -1:
    case 0:
        return {"*.ht**", "*.mh**"};
    case 1:
        return {"*.ht**", "*.mh**", "*.gif", "*.jp**", "*.xml", "*.xbm", "*.png", "*.is"};
    case 2:
        return {"*.pdf"};
    case 3:
        return {"*.gif", "*.jp**", "*.tif", "*.png"};
    case 4:
        return {"*.txt"};
    case 5:
        return {"*.*"};
    default:
        return {};
    }
}

QStringList typedFilterMasks(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList masks;
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        if (word.contains(u'*') || word.contains(u'?')) {
            masks << word;
            continue;
        }
        qsizetype dots = 0;
        while (dots < word.size() && word[dots] == u'.')
            ++dots;
        // A word of dots alone adds no mask; if no other word gives one, the text falls back to
        // the masks of "htm".
        if (dots < word.size())
            masks << QStringLiteral("*.") + word.mid(dots);
    }
    return masks.isEmpty() ? filterMasks(-1) : masks;
}
