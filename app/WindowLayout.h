// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

class QSplitter;

// What the window remembers of its look between runs: its normal (not maximised) client
// geometry, whether it is maximised, the left pane's width and the height of the lower part
// of the left pane (the file list with its bars).
struct WindowLayout
{
    QRect normalGeometry;
    bool maximized = false;
    int leftPaneWidth = 0;
    int lowerPaneHeight = 0;

    bool operator==(const WindowLayout &) const = default;
};

// Where a window whose stored normal geometry is `stored` goes on the screens there are now,
// given by their available areas, the primary screen first. It stays where it was when its
// top edge lies on a screen with enough of its width there to take hold of it; any other
// place (a screen that is gone, a smaller screen) gives the stored size centred on the
// primary screen. Either way it is made no larger than that screen. Without screens the
// stored geometry stays as it is.
QRect placedOnScreens(const QRect &stored, const QList<QRect> &screens);

// Whether a pane of `size` pixels, in a two-pane split of `total` pixels, leaves both panes
// at least `minimum` pixels.
bool leavesBothPanes(int size, int total, int minimum);

// Gives pane `pane` (0 or 1) of a two-pane splitter `size` pixels and the other pane the
// rest of what the two have now.
void setPaneSize(QSplitter *splitter, int pane, int size);
