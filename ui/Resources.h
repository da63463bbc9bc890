// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// One of the program's own pictures by its resource path (":/toolbar/back.pixels"), with the one
// drawn at twice the size beside it (back@2x.pixels) when a screen is of higher density.
// Windows such as the bookmarks window are built anew for each opening, so each picture is
// read once per process and shared.
QIcon programPicture(const QString &resourcePath);
// The picture as programPicture reads it for screens of up to `devicePixelRatio`, not shared.
QIcon readProgramPicture(const QString &resourcePath, qreal devicePixelRatio);

// The program's window icon, at every size it was drawn at.
QIcon programWindowIcon();
