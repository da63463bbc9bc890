// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollator>
#include <QStringList>
#include <vector>

// The order in which `collator` sorts `names`: element k is the position in `names` of the
// k-th name in that order. Names the collator finds equal keep no particular order.
//
// Many names are first ordered by a cheap key built from the collator's own order of the
// single characters that occur, then every neighbour pair is checked with the collator and
// put right by insertion; when that check finds much out of place, the names are sorted by
// the collator's sort keys instead. Either way the result is the collator's order.
std::vector<quint32> collationOrder(const QStringList &names, const QCollator &collator);
