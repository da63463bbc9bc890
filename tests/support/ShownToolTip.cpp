// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ShownToolTip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString TipName = QStringLiteral("qtooltip_label");

QLabel *visibleTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == TipName && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    return nullptr;
}

// What `document` draws, failing the test for every picture and link in it.
QString drawnText(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            EXPECT_FALSE(format.isImageFormat()) << fragment.fragment().text().toStdString();
            EXPECT_FALSE(format.isAnchor()) << fragment.fragment().text().toStdString();
        }
    return document.toPlainText();
}

} // namespace

std::optional<QString> shownToolTip(QAbstractItemView *view, const QModelIndex &index)
{
    // A tooltip still up from before would be reused or linger: it goes first.
    while (QWidget *old = visibleTip())
        delete old;
    const QPoint at = view->visualRect(index).intersected(view->viewport()->rect()).center();
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    const QLabel *tip = visibleTip();
    if (!tip)
        return std::nullopt;
    // A label that reads its text as rich text draws it from a document of its own.
    if (const auto *document = tip->findChild<QTextDocument *>())
        return drawnText(*document);
    return tip->text();
}
