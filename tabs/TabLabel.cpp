// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabs/TabLabel.h"

#include <QList>

namespace {

// Shortens a long caption for a tab: the limits count code points, while the cuts are made at the
// UTF-16 offsets codePointStarts() returns.
constexpr qsizetype LongestWhole = 40;
constexpr qsizetype HeadLength = 3;
constexpr qsizetype TailLength = 31;

// Where each code point of `text` starts, in UTF-16 units.
QList<qsizetype> codePointStarts(const QString &text)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        starts << i;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return starts;
}

} // namespace

QString TabLabel(const QString &caption)
{
    const QList<qsizetype> starts = codePointStarts(caption);
    if (starts.size() <= LongestWhole)
        return caption;
    // With 41 code points the tail begins at starts[10], so the seven at indexes 3 to 9 give way
    // to the dots.
    return caption.left(starts[HeadLength]) + QStringLiteral(". ..") +
           caption.mid(starts[starts.size() - TailLength]);
}
