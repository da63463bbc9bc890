// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabs/PageControl.h"

#include "tabs/PageTabBar.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <array>

namespace {

// Indexed by tab side number.
constexpr std::array<QTabWidget::TabPosition, 4> Sides = {QTabWidget::North, QTabWidget::South,
                                                          QTabWidget::West, QTabWidget::East};

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    auto *bar = new PageTabBar(this);
    setTabBar(bar);
    // After setTabBar(), which gives the bar the control's own defaults.
    bar->setExpanding(false);
    setUsesScrollButtons(true);
    // No frame around the pages: each page is a browser filling it edge to edge, and the
    // style's frame is the costliest thing painted when the window first shows.
    setDocumentMode(true);
    connect(bar, &PageTabBar::pressed, this, &PageControl::mousePressed);
}

bool PageControl::isShowing(int page) const
{
    return page >= 0 && page < count() && page == currentIndex() && isVisible();
}

void PageControl::setPageLabel(int page, const QString &label)
{
    setTabText(page, label);
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
}

void PageControl::setTabSide(int side)
{
    if (side >= 0 && side < int(Sides.size()))
        setTabPosition(Sides[side]);
}

int PageControl::tabSide() const
{
    return int(std::find(Sides.begin(), Sides.end(), tabPosition()) - Sides.begin());
}

void PageControl::mousePressEvent(QMouseEvent *event)
{
    QTabWidget::mousePressEvent(event);
    // A page that ignores a press passes it up to here; it is not a press on the control.
    const QWidget *page = currentWidget();
    const QPoint at = event->position().toPoint();
    if (page && QRect(page->mapTo(this, QPoint()), page->size()).contains(at))
        return;
    emit mousePressed();
}

#include "moc_PageControl.cpp"
