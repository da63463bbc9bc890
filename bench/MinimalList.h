// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>
#include <memory>

// The window of the benchmarks' minimal Qt Widgets program: the files of `folder` read at
// once, sorted by the locale's collation and shown in a QListView over a QStringListModel,
// the plain fast way (names only, one sort key per name, rows of one height).
std::unique_ptr<QListView> minimalList(const QString &folder);
