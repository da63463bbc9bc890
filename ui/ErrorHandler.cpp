// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ErrorHandler.h"

#include "system/ListarError.h"
#include "ui/Dialogs.h"

// An exception of a type not caught here, or one thrown by showMessage() itself, meets noexcept
// and terminates the program.
void ErrorHandler::run(const std::function<void()> &handler) const noexcept
{
    try {
        handler();
    } catch (const ListarError &error) {
        dialogs_.showMessage(error.message());
    } catch (const std::exception &error) {
        dialogs_.showMessage(QString::fromUtf8(error.what()));
    }
}
