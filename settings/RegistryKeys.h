// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's keys below HKEY_LOCAL_MACHINE. Paths start with "\" so they are taken from
// the root key whatever key is current.
namespace RegistryKeys {
inline const QString RootKey = QStringLiteral("HKEY_LOCAL_MACHINE");
inline const QString MakerKey = QStringLiteral("\\Software\\Зурбел");
inline const QString ProgramsKey = QStringLiteral("\\Software\\Зурбел\\листарь\\программы");
inline const QString BookmarksKey = QStringLiteral("\\Software\\Зурбел\\листарь\\Закладки");
inline const QString ShellVerbKey =
    QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell\\Листарь");
inline const QString ShellCommandKey =
    QStringLiteral("\\SOFTWARE\\Classes\\Directory\\shell\\Листарь\\command");
} // namespace RegistryKeys
