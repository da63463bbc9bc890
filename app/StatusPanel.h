// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;

// The text panel of a status bar. Screen readers take its text, which changes with what the
// program is doing, as its name, and `purpose` (what the panel tells) as its description.
// The text is shown as it is, never as markup.
QLabel *statusPanel(const QString &objectName, const QString &purpose);
