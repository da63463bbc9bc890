// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names and the settings store's strings are bytes; the program's texts are Unicode.
// The reversible text of some bytes is the one way between the two that loses nothing:
// bytes that are valid UTF-8 become their characters, and each byte that is not part of
// valid UTF-8 becomes one of the lone surrogates U+DC80 to U+DCFF (byte 0x80 to 0xFF),
// which no valid UTF-8 can give. Such a text is for keeping and comparing, not for people:
// LocalPath::shown() gives what a person reads.
namespace ReversibleText {

QString fromBytes(QByteArrayView bytes);
// The bytes `text` stands for. A lone surrogate that stands for no byte becomes "?", as Qt
// writes it in UTF-8; no reversible text holds one.
QByteArray toBytes(QStringView text);
// Whether `text` stands for bytes that are not valid UTF-8.
bool holdsRawBytes(QStringView text);
// Whether the unit at `i` of `text` stands for a raw byte: a surrogate of the reserved range
// that is not the second half of a pair.
bool isRawByteAt(QStringView text, qsizetype i);
// The byte that the unit at `i` stands for, where isRawByteAt(text, i).
uint8_t rawByteAt(QStringView text, qsizetype i);

} // namespace ReversibleText
