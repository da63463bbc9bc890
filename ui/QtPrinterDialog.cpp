// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPrinterDialog.h"

#include <QApplication>
#include <QPrintDialog>

// Runs the dialog modally over the caller's printer, which takes the chosen settings; false unless
// the user accepts.
bool QtPrinterDialog::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Печать"));
    return dialog.exec() == QDialog::Accepted;
}
