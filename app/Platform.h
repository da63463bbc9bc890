// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QString>

class Dialogs;
class Shell;

// What the main window needs from the world outside its own widgets. The program passes
// the real services; tests pass scripted dialogs and shell and a temporary store file.
struct Platform
{
    Dialogs &dialogs;
    Shell &shell;
    WebBrowserFactory browsers;
    QString storePath;
    QString executablePath; // this program's executable, for the folder verb
};
