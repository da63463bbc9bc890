// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The short form of a file name on a tab: names of at most 40 characters stay whole; longer
// ones become their first 3 characters, ". ..", and their last 31 characters (38 in all).
// A character is a Unicode code point: a surrogate pair is never split.
QString TabLabel(const QString &caption);
