// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QString>
#include <QUrl>
#include <ostream>

// Readable Qt values in GoogleTest failure messages (found by argument-dependent lookup).
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QUrl &url, std::ostream *out)
{
    *out << url.toString().toStdString();
}

inline void PrintTo(const LocalPath &path, std::ostream *out)
{
    *out << '"' << path.text().toStdString() << '"';
}
