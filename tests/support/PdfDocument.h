// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// A one-page PDF that shows `word` (ASCII) in a standard font.
QByteArray pdfShowing(const QByteArray &word);
