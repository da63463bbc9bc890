// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

// The find bar under a tab's page: a text field, buttons for the previous and the next
// match, the count of matches ("N из M") and a close button. Typing searches at once, Enter
// finds the next match and Shift+Enter the previous one; Esc anywhere in the bar closes it.
class FindBar : public QFrame
{
    Q_OBJECT

public:
    explicit FindBar(QWidget *parent = nullptr);

    QString text() const;
    // Shows the bar with the text field focused and its text selected.
    void open();
    // Shows the outcome of the last search: match `active` (from 1; 0 for none) of `count`.
    void showResult(int active, int count);

signals:
    void findRequested(const QString &text, bool backward);
    // The bar was closed (Esc or its close button) and is hidden now.
    void closed();

private:
    void dismiss();

    QLineEdit *field_;
    QLabel *matches_;
};
