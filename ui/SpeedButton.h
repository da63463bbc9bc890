// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

class QToolButton;

// A flat speed button. Screen readers name a button by its caption and describe it by its
// hint (the tooltip); a picture-only button has no caption, so its hint (or, where the
// window has none, a short description) is its name.
QToolButton *speedButton(const QString &name, const QIcon &icon, const QString &hint,
                         const QString &caption = {});

// One of the program's toolbar pictures, by its file name without the extension.
QIcon toolbarPicture(const char *name);
