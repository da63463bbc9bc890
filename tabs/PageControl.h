// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

// PageControl1: the seven viewer tabs. A page is showing when it is the current page of a
// visible control. mousePressed() comes after the tab bar has handled the press, so the
// pressed tab is already the current one.
class PageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);

    bool isShowing(int page) const;

    // The side the tabs stand on: 0 top, 1 bottom, 2 left, 3 right. Other numbers change
    // nothing. The pages keep their widgets.
    void setTabSide(int side);
    int tabSide() const;

signals:
    // Any button pressed on the tab strip or on the control beside it; presses inside a
    // page belong to the page.
    void mousePressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
