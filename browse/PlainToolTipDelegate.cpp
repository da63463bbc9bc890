// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/PlainToolTipDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

bool PlainToolTipDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::ToolTipRole).toString();
    // Markup of our own that is sure to read as rich text, around the text with every
    // character escaped: what shows is the text, its white space kept. An empty text hides
    // the tooltip.
    const QString shown = text.isEmpty() ? QString()
                                         : QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                                               text.toHtmlEscaped() + QStringLiteral("</p>");
    QToolTip::showText(event->globalPos(), shown, view, option.rect);
    event->setAccepted(!text.isEmpty());
    return event->isAccepted();
}
