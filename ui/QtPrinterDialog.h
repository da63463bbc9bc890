// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/PrinterDialog.h"

// Qt's print dialog over the active window.
class QtPrinterDialog final : public PrinterDialog
{
public:
    bool choosePrinter(QPrinter &printer) override;
};
