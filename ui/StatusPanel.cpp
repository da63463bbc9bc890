// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusPanel.h"

#include <QPainter>
#include <QStyle>

namespace {

// The text as one line: a line break in it (a file name may hold one) is shown as a space.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}

} // namespace

StatusPanel::StatusPanel(const QString &objectName, const QString &purpose)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setAccessibleDescription(purpose);
}

// One line high, and as narrow as the mark of a shortened text: the window decides the
// width, never the text.
QSize StatusPanel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int m = margin();
    return QSize(metrics.horizontalAdvance(QChar(0x2026)), metrics.height())
        .grownBy(contentsMargins() + QMargins(m, m, m, m));
}

QSize StatusPanel::minimumSizeHint() const
{
    return sizeHint();
}

void StatusPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    const QRect area = contentsRect().marginsRemoved(QMargins(m, m, m, m));
    const QString shown = fontMetrics().elidedText(oneLine(text()), Qt::ElideMiddle, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
}
