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

signals:
    void mousePressed();
};
