// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabs/PageTabBar.h"

#include <QMouseEvent>

PageTabBar::PageTabBar(QWidget *parent) : QTabBar(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover); // highlights the tab under the mouse
}

void PageTabBar::mousePressEvent(QMouseEvent *event)
{
    QTabBar::mousePressEvent(event);
    // Kept here even when the strip ignores the press (other buttons): the control must
    // not see it a second time.
    event->accept();
    emit pressed();
}

#include "moc_PageTabBar.cpp"
