// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Renames `from` to `to` only when `to` names no entry, also one created after the caller
// looked: nothing is ever replaced. File systems without an exclusive rename get a hard link
// and the unlink of the old name. Returns 0 or the errno of the failure (EEXIST when `to`
// is taken); on a failure `from` keeps its name.
int renameNoReplace(const QByteArray &from, const QByteArray &to);
