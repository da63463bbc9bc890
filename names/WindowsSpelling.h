// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Pages saved on Windows refer to their files by the names those files had there, and the
// files keep names in code page 1251 (or 866) on disk, while the engine asks for every name
// in UTF-8. The path of the file a page asks for, as it lies on disk: each name of `path`
// that is not there as it is, is looked for as its 1251 bytes, then as its 866 bytes;
// `path` itself when the file is not found so either.
QByteArray spelledOnDisk(const QByteArray &path);
