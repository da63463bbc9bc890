// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The menu caption of a program file name: the text before its last dot, or
// "% свободна %" (the slot is free) when the name has no dot.
QString ProgramCaption(const QString &name);
