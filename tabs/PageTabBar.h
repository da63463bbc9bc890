// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabBar>

// The tab strip of PageControl. pressed() follows every mouse press on the strip, after the
// strip has handled it: a press on a tab has already made that tab the current one.
class PageTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit PageTabBar(QWidget *parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
