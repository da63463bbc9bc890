// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The single-byte Cyrillic code pages of Windows names and settings: 1251 (Windows) and 866
// (DOS, also what archivers on Russian Windows write names in). Both are ASCII below 0x80.
// The character of `byte`, or 0 for the one byte without a character (0x98 in 1251).
char16_t cp1251Char(uint8_t byte);
char16_t cp866Char(uint8_t byte);

// `bytes` read in 1251 (866), U+FFFD for the byte without a character.
QString fromCp1251Lossy(QByteArrayView bytes);
QString fromCp866Lossy(QByteArrayView bytes);

// The bytes of `text` in 1251 (866), or nothing when one of its characters has none there.
std::optional<QByteArray> toCp1251(QStringView text);
std::optional<QByteArray> toCp866(QStringView text);
