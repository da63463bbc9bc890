// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The reason of a failed system call in words for the user: Russian for the errors a file
// operation commonly meets, the system's own text for the rest.
QString errorReason(int errorNumber);
