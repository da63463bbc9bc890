// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The menu caption of a program file name: the text before its last dot, or the whole name
// when it has no dot (as most programs on Linux have none); "% свободна %" (the slot is
// free) for no name.
QString ProgramCaption(const QString &name);
