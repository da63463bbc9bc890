// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// Registers the program's pictures (":/list/...", ":/toolbar/...", ":/icons/...").
// They live in the static core library, where the linker keeps them only when named, so
// every window that shows them calls this first. Calling it again does nothing.
void initListarResources();

// One of the program's own pictures by its resource path. The pictures never change and
// reading an SVG costs, while windows such as the bookmarks window are built anew for each
// opening: each picture is read once per process and shared.
QIcon programPicture(const QString &resourcePath);
