// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Calls `then` once, right after the shown top-level `window` has been exposed on the screen
// for the first time and has painted itself there (the first expose event has been handled).
// Nothing is called when the window goes before that.
void whenFirstExposed(QWidget &window, std::function<void()> then);
