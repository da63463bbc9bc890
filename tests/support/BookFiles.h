// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Books and help files made by the tests.
namespace BookFiles {

// Files by their paths within a book or help file, and their content.
using Files = std::vector<std::pair<QByteArray, QByteArray>>;

// An EPUB book titled `title`: `chapters` in reading order and `others` (pictures, styles,
// pages outside the reading order), named in its package file at the book's root.
QByteArray epub(const QString &title, const Files &chapters, const Files &others = {});

// Makes the CHM help file `target` of `files`, opening on `start`, in the language of the
// Windows locale `language` (0x419: Russian), with Free Pascal's chmcmd. False when it fails.
bool chm(const QString &target, const Files &files, const QByteArray &start, int language);

} // namespace BookFiles
