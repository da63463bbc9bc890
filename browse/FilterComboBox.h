// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <optional>

// The file filter's box: editable, and completing what is typed in place from its items,
// whatever the case. Its drop-down list is made on the first drop-down and its completer
// reads the items on the first focus, not when the box is made: both cost a fair part of
// the window's start-up, and typing needs the focus anyway.
//
// Typed text never becomes an item. Enter on the text of an item (in any case) chooses
// that item, which emits activated(); Enter on any other text puts that text in force as
// a filter of its own (see typedFilterMasks) and emits textApplied().
class FilterComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit FilterComboBox(QWidget *parent = nullptr);

    // The masks of the filter in force: the chosen item's (with none chosen, those of
    // "htm"), or those of the text put in force.
    QStringList masks() const;
    // The filter in force as text: the chosen item's text or the text put in force; empty
    // while nothing was chosen.
    QString filterText() const;
    // Puts `text` in force as Enter on it would, without a signal; empty text leaves the box
    // as it is.
    void restoreFilter(const QString &text);

signals:
    void textApplied();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void applyTypedText();
    void putInForce(const QString &text);

    std::optional<QString> typedFilter_; // the text in force when no item is
};
