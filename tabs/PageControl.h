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

    // Sets a tab's label and lays the control out at once: the bar's relayout would otherwise
    // come as an event of its own after the caller's other changes reached the screen, and
    // repaint the whole control in a second frame.
    void setPageLabel(int page, const QString &label);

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
