// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinter;

// The system's print dialog, asked for by the browser side. Apart from the program's other
// dialogs, since its library loads with the web engine rather than with the program. Tests
// use a scripted one.
class PrinterDialog
{
public:
    virtual ~PrinterDialog() = default;

    // Sets up `printer`. True when the user chose to print.
    virtual bool choosePrinter(QPrinter &printer) = 0;
};
