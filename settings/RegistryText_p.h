// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Exact conversions between the store's UTF-8 text and the encodings of registry files.
// Each one either carries every character or reports that it cannot: a registry file never
// gets a silently replaced character.
namespace RegistryText {

// `bytes` as text when they are valid UTF-8 that converts back to the very same bytes.
std::optional<QString> fromUtf8(QByteArrayView bytes);

QByteArray toUtf16Le(QStringView text);
// Text of UTF-16LE `bytes`: nothing for an odd number of bytes or a lone surrogate.
std::optional<QString> fromUtf16Le(QByteArrayView bytes);

// Code page 1251: every byte but 0x98 stands for one character.
std::optional<QString> fromCp1251(QByteArrayView bytes);
// Nothing when `text` holds a character the code page lacks.
std::optional<QByteArray> toCp1251(QStringView text);

} // namespace RegistryText
