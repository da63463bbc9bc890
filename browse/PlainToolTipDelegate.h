// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// The item delegate of a view whose rows carry names from outside: a row's tooltip (its
// Qt::ToolTipRole text) shows exactly the characters it holds. Qt reads a tooltip as rich
// text whenever it looks like markup, and a name's tooltip spells out the name's bytes, so
// a name holding markup would otherwise become a heading, a link or a picture read from
// disk.
class PlainToolTipDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
