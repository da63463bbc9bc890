#pragma once

#include <QComboBox>

// The file filter's box: editable, and completing what is typed in place from its items,
// whatever the case. Its drop-down list is made on the first drop-down and its completer
// reads the items on the first focus, not when the box is made: both cost a fair part of
// the window's start-up, and typing needs the focus anyway.
class FilterComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit FilterComboBox(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
