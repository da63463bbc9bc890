// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QAbstractItemView;
class QModelIndex;

// The tooltip a view shows for the row at `index`, as the mouse resting on it would bring it
// up: the text the tooltip draws, or nothing when none shows. A tooltip that draws a picture
// or a link fails the test.
std::optional<QString> shownToolTip(QAbstractItemView *view, const QModelIndex &index);
