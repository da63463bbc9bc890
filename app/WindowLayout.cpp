// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowLayout.h"

#include <QSplitter>
#include <algorithm>

namespace {

// How much of the window's top must lie on a screen for the user to take hold of it.
constexpr int GripWidth = 100;
constexpr int GripHeight = 30;

bool canBeTakenHold(const QRect &window, const QRect &screen)
{
    const QRect grip(window.left(), window.top(), window.width(),
                     std::min(window.height(), GripHeight));
    const QRect onScreen = grip.intersected(screen);
    return window.top() >= screen.top() && onScreen.height() == grip.height() &&
           onScreen.width() >= std::min(window.width(), GripWidth);
}

QRect fittedInto(const QRect &window, const QRect &screen)
{
    return QRect(window.topLeft(), QSize(std::min(window.width(), screen.width()),
                                         std::min(window.height(), screen.height())));
}

} // namespace

QRect placedOnScreens(const QRect &stored, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return stored;
    for (const QRect &screen : screens) {
        if (!canBeTakenHold(stored, screen))
            continue;
        // Made smaller it stays on this screen, its top-left corner where it was.
        return fittedInto(stored, screen);
    }
    const QRect primary = screens.first();
    QRect placed = fittedInto(stored, primary);
    placed.moveCenter(primary.center());
    return placed;
}

bool leavesBothPanes(int size, int total, int minimum)
{
    return size >= minimum && total - size >= minimum;
}

void setPaneSize(QSplitter *splitter, int pane, int size)
{
    const QList<int> sizes = splitter->sizes();
    const int rest = std::max(0, sizes.value(0) + sizes.value(1) - size);
    splitter->setSizes(pane == 0 ? QList<int>{size, rest} : QList<int>{rest, size});
}
