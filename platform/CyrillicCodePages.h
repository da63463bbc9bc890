// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The single-byte Cyrillic code pages of Windows names and settings: 1251 (Windows) and 866
// (DOS, also what archivers on Russian Windows write names in). Both are ASCII below 0x80.
// The character of `byte`, or 0 for the one byte without a character (0x98 in 1251).
char16_t cp1251Char(uint8_t byte);
char16_t cp866Char(uint8_t byte);
