// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The charset of a text that does not say it, read as file names are: UTF-16 by its byte order
// mark, UTF-8 when it reads as UTF-8, else whichever of 1251, 866 and damaged UTF-8 gives the
// more Russian letters in their usual cases (a text mixing UTF-8 with 1251 or 866: that page).

// How far into a text textCharset looks.
constexpr qint64 CharsetSniffedBytes = 64 * 1024;

// The charset of `text`, told from its first bytes: "utf-16le", "utf-16be", "utf-8",
// "windows-1251" or "ibm866".
QByteArray textCharset(const QByteArray &text);

// `text` written in `charset` (as textCharset names it) in UTF-8.
QByteArray textAsUtf8(const QByteArray &text, const QByteArray &charset);
